"""Two k-fold assignments of one record list compared fold by fold, whatever their folds are called."""

from __future__ import annotations

import math
from typing import Any, NamedTuple

import numpy as np
import numpy.typing as npt

from . import _core
from ._frames import frame
from ._labels import is_missing
from ._splits import check_aligned


class MatchedFolds(NamedTuple):
    """A fold of the first assignment, the fold of the second matched to it, and the records they share."""

    first: Any
    second: Any
    records: int


class FoldComparison:
    """Two fold assignments compared: ``table`` (records by fold of the first, rows, and of the
    second, columns, in the order of ``folds``), the records without a fold in one or both counted
    apart, ``matching`` (the folds paired one to one so that the most records lie on matched pairs;
    where the counts of folds differ, the extra folds stay unmatched) and ``agreement`` (those
    records over the records with a fold in both, ``nan`` without such records)."""

    def __init__(self, names: tuple[str, str], folds: tuple[list[Any], list[Any]], found: dict[str, Any]) -> None:
        self.names = names
        self.folds = folds
        self.table: npt.NDArray[np.int64] = found["table"]
        self.only_in_first: int = found["only_in_first"]
        self.only_in_second: int = found["only_in_second"]
        self.in_neither: int = found["in_neither"]
        self.in_both: int = found["in_both"]
        self.matched: int = found["matched"]
        self.matching = [MatchedFolds(folds[0][i], folds[1][j], records) for i, j, records in found["matching"]]

    @property
    def agreement(self) -> float:
        return self.matched / self.in_both if self.in_both else math.nan

    def to_frame(self) -> Any:
        """The table as a pandas DataFrame, indexed by the first assignment's folds, a column per
        fold of the second; the axes named after the assignments."""
        table = frame(self.table, index=list(self.folds[0]), columns=list(self.folds[1]))
        table.index.name, table.columns.name = self.names
        return table

    def __repr__(self) -> str:
        return (
            f"<FoldComparison of {self.names[0]} ({len(self.folds[0])} folds) and {self.names[1]} "
            f"({len(self.folds[1])} folds): agreement {self.agreement:.4g}>"
        )

    def _state(self) -> tuple[Any, ...]:
        return (
            self.names,
            self.folds,
            self.table.tolist(),
            self.only_in_first,
            self.only_in_second,
            self.in_neither,
            self.matching,
        )

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, FoldComparison):
            return NotImplemented
        return self._state() == other._state()

    __hash__ = None  # type: ignore[assignment]


def compare_folds(a: Any, b: Any) -> FoldComparison:
    """Compares two k-fold assignments of the same records, record by record: each an array, list
    or pandas Series of fold labels, any hashable values (None, NaN and pandas.NA for a record in no
    fold). The folds are listed sorted where their labels sort, else as they first stand. Up to
    ``MOST_MATCHED_FOLDS`` folds in each; assignments of different lengths raise ValueError."""
    check_aligned([a, b])
    names = (_name(a, "folds1"), _name(b, "folds2"))
    (folds1, codes1), (folds2, codes2) = _fold_numbers(a), _fold_numbers(b)
    found = _core.compare_folds(codes1, len(folds1), codes2, len(folds2), *names)
    return FoldComparison(names, (folds1, folds2), found)


#: The most folds an assignment may have: matching them takes time in the cube of their count.
MOST_MATCHED_FOLDS: int = _core.MOST_MATCHED_FOLDS


def _name(assignment: Any, default: str) -> str:
    name = getattr(assignment, "name", None)
    return default if name is None else str(name)


def _fold_numbers(assignment: Any) -> tuple[list[Any], npt.NDArray[np.int64]]:
    """The folds of an assignment, and each record's number among them (-1 for none)."""
    # A list is read label by label, so that tuples stay labels; arrays and Series as they stand.
    array = np.asarray(assignment) if hasattr(assignment, "__array__") else _object_array(list(assignment))
    if array.ndim != 1:
        raise ValueError(f"a fold assignment is one fold label per record, not an array of shape {array.shape}")
    if array.dtype.kind in "biuUS":
        folds, codes = np.unique(array, return_inverse=True)
        return folds.tolist(), codes.astype(np.int64).reshape(-1)
    if array.dtype.kind in "fMm":  # NaN and NaT are no fold
        present = ~(np.isnan(array) if array.dtype.kind == "f" else np.isnat(array))
        folds, inverse = np.unique(array[present], return_inverse=True)
        codes = np.full(len(array), -1, dtype=np.int64)
        codes[present] = inverse.reshape(-1)
        # Floats as Python's; times as NumPy's, which tolist() would turn into bare integers
        return folds.tolist() if array.dtype.kind == "f" else list(folds), codes
    numbers: dict[Any, int] = {}
    try:
        first = np.fromiter(
            (-1 if is_missing(label) else numbers.setdefault(label, len(numbers)) for label in array.tolist()),
            dtype=np.int64,
            count=len(array),
        )
    except TypeError as error:
        raise TypeError(f"a fold label is a hashable value, such as a number or a text: {error}") from None
    labels = list(numbers)
    try:
        order = sorted(range(len(labels)), key=labels.__getitem__)
    except TypeError:  # labels of kinds that do not sort together stay as they first stand
        return labels, first
    renumbered = np.empty(len(labels) + 1, dtype=np.int64)
    renumbered[np.array(order, dtype=np.int64)] = np.arange(len(labels))
    renumbered[-1] = -1  # index -1, the records in no fold
    return [labels[i] for i in order], renumbered[first]


def _object_array(labels: list[Any]) -> npt.NDArray[np.object_]:
    array = np.empty(len(labels), dtype=object)
    for record, label in enumerate(labels):  # one by one: NumPy would make a tuple a row of its own
        array[record] = label
    return array
