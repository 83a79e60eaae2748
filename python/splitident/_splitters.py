"""Splits from what scikit-learn's splitters give: (train, test) index pairs."""

from __future__ import annotations

from collections.abc import Iterable
from typing import Any, Protocol, runtime_checkable

import numpy.typing as npt

from ._splits import Split, from_indices


@runtime_checkable
class Splitter(Protocol):
    """Anything with scikit-learn's split(X, y, groups): KFold, GroupKFold, ShuffleSplit, ..."""

    def split(self, X: Any, y: Any = ..., groups: Any = ...) -> Iterable[tuple[npt.ArrayLike, npt.ArrayLike]]:
        ...


def from_splitter(
    splitter: Splitter | Iterable[tuple[npt.ArrayLike, npt.ArrayLike]],
    X: Any = None,
    y: Any = None,
    groups: Any = None,
    *,
    n: int | None = None,
    name: str = "split",
) -> list[Split]:
    """One :class:`Split` per (train, test) pair: the training rows in the training set, the test
    rows in the validation set, every other row in no set.

    ``splitter`` is a splitter, whose ``split(X, y, groups)`` is called, or the (train, test) pairs
    themselves. The records are ``n``, or as many as ``X`` holds; the splits are named ``name``
    and their number from 1 (``"split 1"``, ...).
    """
    if n is None:
        if X is None:
            raise ValueError("give X or n: the number of records is not told by the index arrays")
        n = len(X)
    pairs = splitter.split(X, y, groups) if isinstance(splitter, Splitter) else splitter
    return [
        from_indices(n, train=train, test=test, name=f"{name} {number}")
        for number, (train, test) in enumerate(pairs, 1)
    ]
