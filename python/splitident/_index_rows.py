"""Splits from 0-based index arrays and masks, as splitters and pandas give them."""

from __future__ import annotations

import operator
import sys
import warnings
from typing import Any

import numpy as np
import numpy.typing as npt

from . import _core
from ._splits import Split


class IndexLabelsWarning(UserWarning):
    """Rows given to :func:`from_indices` as a pandas Index (or a Series out of a shuffled or
    filtered frame) may be a frame's index labels, which are its rows' positions only in a frame of
    the default index (0 to n-1 in order). Silence it by giving positions as a NumPy array:
    ``np.flatnonzero(mask)`` for the rows of a mask, ``index.to_numpy()`` for labels that are
    positions."""


def from_indices(
    n: int,
    train: npt.ArrayLike = (),
    val: npt.ArrayLike = (),
    test: npt.ArrayLike = (),
    invisible: npt.ArrayLike = (),
    name: str = "from_indices",
) -> Split:
    """A split of ``n`` records from 0-based index arrays, as splitters return them, or from
    ``bool`` masks of ``n`` records (``test=mask`` puts the records where ``mask`` is true into the
    validation set).

    ``train`` goes into the training set, ``val`` into the calibration set (the set tuned on),
    ``test`` into the validation set (the set held out) and ``invisible`` into the invisible
    training set; a row in no array is in no set. A row that is negative, not below ``n``, in two
    arrays or twice in one raises ``ValueError``, and a single number instead of an array
    ``TypeError``. ``name`` is the split's name in the report.

    Rows are positions, from 0: a pandas Index of labels (``df.index[df.split == "test"]``), or a
    Series of them filtered out of a frame, is read as positions too, with an
    :class:`IndexLabelsWarning`, since a shuffled or filtered frame's labels are not its positions.
    """
    try:
        records = operator.index(n)
    except TypeError:
        raise TypeError(f"n is the number of records, an integer, not {type(n).__name__}") from None
    if records < 0:
        raise ValueError(f"n is the number of records, not {records}")
    lists = [("train", "+", train), ("val", "#", val), ("test", "*", test), ("invisible", "-", invisible)]
    given = []
    for list_name, marker, rows in lists:
        array = np.asarray(rows)
        if array.ndim == 0:
            raise TypeError(
                f"{list_name}: rows are an index array or a mask, not the single {type(rows).__name__} {rows!r}"
            )
        if array.ndim > 1:
            raise ValueError(f"{list_name}: rows are one index array, not an array of shape {array.shape}")
        if array.dtype.kind == "b":
            if array.size != records:
                raise ValueError(
                    f"{list_name}: a mask is one bool per record, {array.size} for the {records} records of n"
                )
            array = np.flatnonzero(array)
        elif array.size and array.dtype.kind not in "iu":
            raise TypeError(f"{list_name}: row numbers are integers, not {array.dtype} values")
        elif array.dtype.kind == "u" and array.size and array.max() > np.iinfo(np.int64).max:
            raise ValueError(f"{list_name}: row {array.max()} is not below the {records} records of n")
        elif array.size:
            _warn_of_labels(list_name, rows)
        given.append((list_name, marker, array))
    return Split(_core.from_indices(records, given), name)


def _warn_of_labels(list_name: str, rows: Any) -> None:
    """Warns when integer rows come as pandas labels: an Index other than a RangeIndex (which only a
    frame of the default index has, so its labels are positions), or a Series whose own index is
    not a RangeIndex (one filtered or shuffled out of a frame)."""
    pandas = sys.modules.get("pandas")  # a pandas object comes with pandas loaded
    if pandas is None:
        return
    if isinstance(rows, pandas.Index) and not isinstance(rows, pandas.RangeIndex):
        given = "a pandas Index, whose values are a frame's labels"
    elif isinstance(rows, pandas.Series) and not isinstance(rows.index, pandas.RangeIndex):
        given = "a pandas Series out of a shuffled or filtered frame, whose values may be its labels"
    else:
        return
    warnings.warn(
        f"{list_name}= is {given}, read as row positions from 0, which labels are only in a frame of the default "
        f"index (0 to n-1, in order): give positions as a NumPy array ({list_name}=np.flatnonzero(mask) for the "
        "rows of a mask, or .to_numpy() of labels that are positions)",
        IndexLabelsWarning,
        stacklevel=3,  # at the caller of from_indices
    )
