"""Splits from what scikit-learn's splitters give: (train, test) index pairs."""

from __future__ import annotations

from collections.abc import Iterable
from typing import Any, Protocol, runtime_checkable

import numpy as np
import numpy.typing as npt

from ._index_rows import from_indices
from ._splits import Split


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
    themselves (a list or any iterable of them). The records are ``n``, or as many as ``X``
    holds; the splits are named ``name`` and their number from 1 (``"split 1"``, ...). A pair that
    is not two index arrays raises ``TypeError``: one split of a train and a test array, such as
    ``train_test_split`` returns, is ``from_indices(n, train=train, test=test)``.
    """
    if n is None:
        if X is None:
            raise ValueError("give X or n: the number of records is not told by the index arrays")
        n = len(X)
    pairs = splitter.split(X, y, groups) if isinstance(splitter, Splitter) else splitter
    splits = []
    for number, pair in enumerate(pairs, 1):
        train, test = _index_pair(number, pair)
        splits.append(from_indices(n, train=train, test=test, name=f"{name} {number}"))
    return splits


def _index_pair(number: int, pair: Any) -> tuple[Any, Any]:
    """A (train, test) pair of index arrays; anything else, such as the numbers that zip(train,
    test) pairs or the two arrays of one split, is refused naming the function that takes it."""
    items = None if isinstance(pair, (str, bytes)) or not hasattr(pair, "__len__") else len(pair)
    if items == 2 and all(np.ndim(item) == 1 for item in pair):
        return pair[0], pair[1]
    shown = repr(pair)
    shown = shown if len(shown) <= 60 else shown[:57] + "..."
    if items is None:
        what = "is a single value"
    elif items != 2:
        what = f"holds {items} items"
    else:
        what = "holds single numbers" if any(np.ndim(item) == 0 for item in pair) else "holds no one-dimensional arrays"
    raise TypeError(
        f"from_splitter takes (train, test) pairs of index arrays, and its pair {number} {what}, {shown}: "
        "one split of a train and a test index array is from_indices(n, train=train, test=test)"
    )
