"""Turning what a user holds into what the core compares: a file name, or one set-marker byte per record."""

from __future__ import annotations

import math
import operator
import os
import sys
from collections.abc import Iterator
from typing import Any, Union

import numpy as np
import numpy.typing as npt

from . import _core
from ._labels import LabelMap, is_missing

PathLike = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

_SET_MARKERS = np.frombuffer(b"+-#*", dtype=np.uint8)
_NO_RECORDS = "a split of no records: there is nothing to compare"
_NEEDS_LABELS = "map them to sets with labels=, such as labels={0: 'training', 1: 'validation'}"
# A mask most often marks the held-out records: true is the validation set.
_NEEDS_MASK_LABELS = "map them to sets with labels=, such as labels={False: 'training', True: 'validation'}"


class Split:
    """A split held in memory as one set-marker byte per record (``+``, ``-``, ``#``, ``*``, or another byte for
    no set), as :func:`from_indices` builds it. Made from a pandas Series of markers, it keeps the Series' index
    (``index``, else None) and, unless given one, its name."""

    def __init__(self, markers: npt.ArrayLike, name: str | None = None) -> None:
        self.index: Any = series_index(markers)
        self.markers: npt.NDArray[np.uint8] = np.ascontiguousarray(markers, dtype=np.uint8)
        given = series_name(markers) if name is None else name
        self.name: str = "split" if given is None else given

    def __len__(self) -> int:
        return int(self.markers.size)

    def labels(self) -> npt.NDArray[np.str_]:
        """The set of each record by its name in :data:`CATEGORIES` (``"training"``... ``"no_set"``)."""
        names: npt.NDArray[np.str_] = _CATEGORY_NAMES[_CATEGORY_OF_MARKER[self.markers]]
        return names

    def to_series(self, index: Any = None) -> Any:
        """The set names of :meth:`labels` as a pandas Series named after the split, indexed by
        ``index``, else by the index of the Series the split was made from, else by position."""
        import pandas

        return pandas.Series(self.labels(), index=self.index if index is None else index, name=self.name)

    def __repr__(self) -> str:
        return f"Split({self.name!r}, {len(self)} records)"

    def __eq__(self, other: object) -> bool:
        return isinstance(other, Split) and self.name == other.name and np.array_equal(self.markers, other.markers)

    __hash__ = None  # type: ignore[assignment]  # its markers can change


def _category_of_marker() -> npt.NDArray[np.intp]:
    """For each byte, its category's place in CATEGORIES: a set marker's set, any other byte no set."""
    places = np.full(256, _core.CATEGORIES.index("no_set"), dtype=np.intp)
    for name, text in _core.SET_NAMES_OF_LABELS.items():
        if name in _core.CATEGORIES and len(text) == 1:
            places[ord(text)] = _core.CATEGORIES.index(name)
    return places


_CATEGORY_OF_MARKER = _category_of_marker()
_CATEGORY_NAMES = np.asarray(_core.CATEGORIES)


def is_path(split: object) -> bool:
    return isinstance(split, (str, bytes, os.PathLike))


def file_name(split: PathLike) -> bytes:
    """The name as the operating system has it, so that any file name reaches the core unchanged.
    "-", which identity-cli reads as standard input, is refused: a Python process's standard input
    is seldom a split, and a file of that name is reached as "./-"."""
    name = os.fsencode(os.fspath(split))
    if name == b"-":
        raise ValueError(
            "'-' is standard input to identity-cli, which splitident does not read: "
            "give the file's name ('./-' for a file named '-')"
        )
    return name


def display_name(name: bytes) -> str:
    return os.fsdecode(name)


def series_index(split: object) -> Any:
    """The index of a pandas Series, or None for anything else."""
    pandas = sys.modules.get("pandas")  # a Series comes with pandas loaded
    return split.index if pandas is not None and isinstance(split, pandas.Series) else None


def series_name(split: object) -> str | None:
    """The name of a pandas Series as a text, or None for anything else and a Series without one."""
    if series_index(split) is None:
        return None
    name = getattr(split, "name", None)
    return None if name is None else str(name)


def check_aligned(splits: list[Any]) -> None:
    """pandas Series are compared by position, so their indexes must be the same; a user who meant
    to align them by label says so with reindex."""
    indexes = [index for index in map(series_index, splits) if index is not None]
    for index in indexes[1:]:
        if not index.equals(indexes[0]):
            raise ValueError(
                "the Series have different indexes, and splits are compared record by record: "
                "align them first, such as split2.reindex(split1.index)"
            )


def file_reading(
    labels: LabelMap, label_column: str | int | None, compound_column: str | int | None, records: int | None
) -> _core.FileReading:
    """How file splits are read: by labels=, the table's columns (a header's name, or a position
    from 0, which the core counts from 1) and records=."""

    def column(given: str | int | None) -> str | None:
        return given if given is None or isinstance(given, str) else str(operator.index(given) + 1)

    return _core.FileReading(labels.text, column(label_column), column(compound_column), records)


def materialised(values: Any) -> Any:
    """An iterator (a generator, zip, map) as the list it yields, so that whatever reads it, asks
    its length or reads it twice sees every item; anything else as it is."""
    return list(values) if isinstance(values, Iterator) else values


def marker_bytes(split: Any, labels: LabelMap, reading: _core.FileReading) -> npt.NDArray[np.uint8]:
    """One marker byte per record from a path, a Split, or a sequence, array or Series of markers or labels."""
    split = materialised(split)
    if is_path(split):
        return _core.read_markers(file_name(split), reading)
    if isinstance(split, Split) or _is_categorical(split):
        if len(split) == 0:
            raise ValueError(_NO_RECORDS)
        if isinstance(split, Split):
            return split.markers
        return _markers_of_values(list(split.cat.categories), np.asarray(split.cat.codes, dtype=np.intp), labels)
    _refuse_sequences_of_sequences(split)
    return _markers_of_array(np.asarray(split), labels)


def _refuse_sequences_of_sequences(split: object) -> None:
    """A tuple or list whose items are arrays or lists is no split: most often it is the (train,
    test) index arrays a splitter returns, which NumPy would fail on, or read as a 2-D array."""
    if not isinstance(split, (tuple, list)) or not split:
        return
    first = split[0]  # a split's items are all alike: the first tells
    if isinstance(first, (str, bytes)) or not (hasattr(first, "__len__") and hasattr(first, "__iter__")):
        return
    raise ValueError(
        f"a split is one marker per record, or one label, not a {type(split).__name__} of {len(split)} sequences: "
        "index arrays such as (train, test) make a split with from_indices(n, train=train, test=test)"
    )


def skips_unreadable(on_error: str) -> bool:
    """Whether a compound that cannot be read is left out (and listed) rather than an error."""
    if on_error not in ("raise", "skip"):
        raise ValueError(f"on_error is 'raise' or 'skip', not {on_error!r}")
    return on_error == "skip"


def cache_arguments(
    cache: PathLike | None, cache_limit: int | str | None, compound_identity: str = "smiles"
) -> tuple[bytes | None, str | None]:
    """``cache=`` and ``cache_limit=`` as the core takes them: the file's name, and the limit as a
    text (``"500M"``, or a number of bytes), which the core reads. The text identity makes no keys
    to keep."""
    if cache is not None and not is_path(cache):
        raise TypeError(f"cache is a file name, not {type(cache).__name__}")
    if isinstance(cache_limit, bool) or not isinstance(cache_limit, (int, str, type(None))):
        raise TypeError(f"cache_limit is a number of bytes or a text such as '500M', not {type(cache_limit).__name__}")
    if cache is not None and compound_identity == "text":
        raise ValueError("cache keeps the keys of a molecular compound_identity and of fingerprints")
    return (None if cache is None else file_name(cache)), (None if cache_limit is None else str(cache_limit))


def skipped_records(skipped: list[tuple[int, bytes]]) -> list[tuple[int, str]]:
    """The records the core left out, as (record from 0, compound)."""
    return [(record, compound.decode("utf-8", "surrogateescape")) for record, compound in skipped]


def compound_texts(compounds: Any, name: str, missing: bool = True) -> list[bytes]:
    """The compounds of a sequence, array or Series, one per record, as the bytes the core reads; a
    missing one (None, NaN, pandas.NA) as an empty text, which the core reads as no compound, or
    without `missing` a ValueError naming its record."""
    texts = np.asarray(compounds, dtype=object)
    if texts.ndim != 1:
        raise ValueError(f"{name} holds one compound per record, in a sequence, not an array of shape {texts.shape}")
    encoded = []
    for record, text in enumerate(texts):
        if is_missing(text):
            if not missing:
                raise ValueError(f"{name}: record {record} has no compound ({text!r})")
            encoded.append(b"")
            continue
        encoded.append(text if isinstance(text, bytes) else str(text).encode("utf-8", "surrogateescape"))
    return encoded


def _is_categorical(split: object) -> bool:
    pandas = sys.modules.get("pandas")
    return pandas is not None and isinstance(split, pandas.Series) and isinstance(split.dtype, pandas.CategoricalDtype)


def _markers_of_array(array: npt.NDArray[Any], labels: LabelMap) -> npt.NDArray[np.uint8]:
    if array.ndim != 1:
        raise ValueError(f"a split is one marker per record, or one label, not an array of shape {array.shape}")
    if array.size == 0:
        raise ValueError(_NO_RECORDS)
    kind = array.dtype.kind
    if kind not in "biufUSO":
        raise TypeError(
            f"a split is a file name, a Split or a sequence of set markers or labels, not {array.dtype} values"
        )
    if array.dtype in (np.uint8, np.int8) or array.dtype == np.dtype("S1"):
        markers = array.view(np.uint8)
        if labels.given and labels.maps_any(_distinct_bytes(markers, array.dtype)):
            return _markers_of_labels(array, labels)
        return _with_set_markers(markers, array.dtype)
    if kind in "USO":
        return _markers_of_values(*_distinct(array), labels)
    if labels.given:
        return _markers_of_labels(array, labels)
    raise ValueError(f"{array.dtype} values are no set markers: {_NEEDS_MASK_LABELS if kind == 'b' else _NEEDS_LABELS}")


def _distinct_bytes(markers: npt.NDArray[np.uint8], dtype: np.dtype[Any]) -> list[Any]:
    values = np.flatnonzero(np.bincount(markers, minlength=256))
    return [bytes([value]) for value in values] if dtype.kind == "S" else list(values.astype(dtype).tolist())


def _with_set_markers(markers: npt.NDArray[np.uint8], given: object) -> npt.NDArray[np.uint8]:
    """Markers that hold no set marker are labels read wrongly (fold numbers, say), not a split of
    no sets, unless every one is the no-set marker "."."""
    # The first records nearly always hold one; the whole array is searched only when they do not.
    if np.isin(markers[:4096], _SET_MARKERS).any() or np.isin(markers, _SET_MARKERS).any():
        return markers
    if (markers == ord(".")).all():
        return markers
    raise ValueError(f"the {given} values hold no set marker (+ - # *): {_NEEDS_LABELS}")


def _markers_of_values(values: list[Any], codes: npt.NDArray[np.intp], labels: LabelMap) -> npt.NDArray[np.uint8]:
    """Markers from the distinct values and the number of each record's value (-1 for pandas' missing
    one): one-character texts that labels= does not map are set markers, anything else labels."""
    encoded = [value.encode("utf-8", "surrogateescape") if isinstance(value, str) else value for value in values]
    if all(isinstance(text, bytes) and len(text) == 1 for text in encoded) and not labels.maps_any(values):
        markers = np.frombuffer(b"".join(encoded), dtype=np.uint8)
        if codes.min() >= 0:
            return _with_set_markers(markers[codes], "one-character")
    if codes.min() < 0:
        values = values + [math.nan]  # what pandas gives for a missing category
        codes = np.where(codes < 0, len(values) - 1, codes)
    return labels.markers(values, codes)[codes]


def _markers_of_labels(array: npt.NDArray[Any], labels: LabelMap) -> npt.NDArray[np.uint8]:
    if array.dtype.kind in "bu" or (array.dtype.kind == "i" and array.size and array.min() >= 0):
        # Masks and fold numbers: a table of every value up to the largest, not a sort of the records.
        numbers = array.view(np.uint8) if array.dtype.kind == "b" else array
        if array.size and int(numbers.max()) < 1 << 16:
            values = np.flatnonzero(np.bincount(numbers))
            table = np.zeros(int(values[-1]) + 1, dtype=np.uint8)
            table[values] = labels.markers((values.astype(bool) if array.dtype.kind == "b" else values).tolist())
            markers: npt.NDArray[np.uint8] = table[numbers]
            return markers
    return _markers_of_values(*_distinct(array), labels)


def _distinct(array: npt.NDArray[Any]) -> tuple[list[Any], npt.NDArray[np.intp]]:
    """The distinct values of a split, each once (a split has a handful, however many records), and
    the number of each record's value among them; missing values (None, NaN) are one value, the first
    of them, so that a message names it as the split holds it."""
    if array.dtype.kind != "O":
        values, codes = np.unique(array, return_inverse=True)
        return values.tolist(), codes
    numbers: dict[Any, int] = {}
    missing = object()
    codes = np.fromiter(
        (numbers.setdefault(missing if is_missing(value) else value, len(numbers)) for value in array),
        dtype=np.intp,
        count=len(array),
    )
    return [next(v for v in array if is_missing(v)) if value is missing else value for value in numbers], codes
