"""Turning what a user holds into what the core compares: a file name, or one set-marker byte per record."""

from __future__ import annotations

import os
from typing import Any, Optional, Union

import numpy as np

from . import _core

PathLike = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


class Split:
    """A split held in memory as one set-marker byte per record (``+``, ``-``, ``#``, ``*``, or another byte for
    no set), as :func:`from_indices` builds it."""

    def __init__(self, markers: np.ndarray, name: str = "split") -> None:
        self.markers = np.ascontiguousarray(markers, dtype=np.uint8)
        self.name = name

    def __len__(self) -> int:
        return int(self.markers.size)

    def __repr__(self) -> str:
        return f"Split({self.name!r}, {len(self)} records)"


def is_path(split: Any) -> bool:
    return isinstance(split, (str, bytes, os.PathLike))


def file_name(split: PathLike) -> bytes:
    """The name as the operating system has it, so that any file name reaches the core unchanged."""
    return os.fsencode(os.fspath(split))


def display_name(name: bytes) -> str:
    return os.fsdecode(name)


def check_labels(labels: Optional[str]) -> None:
    """A mapping that is no list of LABEL=SET raises ValueError, whether or not a split needs it."""
    if labels is not None:
        _core.label_markers([], labels)


def marker_bytes(split: Any, labels: Optional[str] = None) -> np.ndarray:
    """One marker byte per record from a path, a Split, or a sequence or array of markers or labels."""
    if is_path(split):
        return _core.read_markers(file_name(split), labels)
    if isinstance(split, Split):
        return split.markers
    array = np.asarray(split)
    if array.ndim != 1:
        raise ValueError(f"a split is one marker per record, not an array of shape {array.shape}")
    if array.dtype == np.uint8 or array.dtype == np.int8:
        return array.view(np.uint8)
    if array.dtype.kind == "S" and array.dtype.itemsize == 1:
        return array.view(np.uint8)
    if array.dtype.kind in "US" or array.dtype == object:
        return _markers_of_texts(array, labels)
    raise TypeError(f"a split is a file name, a Split or a sequence of set markers, not {array.dtype} values")


def _markers_of_texts(texts: np.ndarray, labels: Optional[str]) -> np.ndarray:
    # Each distinct text once: a split has a handful of them, however many records.
    values, positions = np.unique(texts.astype(str), return_inverse=True)
    encoded = [value.encode("utf-8", "surrogateescape") for value in values]
    if all(len(text) == 1 for text in encoded):
        markers = np.frombuffer(b"".join(encoded), dtype=np.uint8)
    else:  # set labels such as "train", "val", "test"; an empty one is in no set
        markers = _core.label_markers(list(encoded), labels)
    return markers[positions]


def from_indices(
    n: int,
    train: Any = (),
    val: Any = (),
    test: Any = (),
    invisible: Any = (),
    name: str = "from_indices",
) -> Split:
    """A split of ``n`` records from 0-based index arrays, as splitters return them.

    ``train`` goes into the training set, ``val`` into the calibration set (the set tuned on),
    ``test`` into the validation set (the set held out) and ``invisible`` into the invisible
    training set; a row in no array is in no set. A row that is negative, not below ``n`` or in two
    arrays raises ``ValueError``. ``name`` is the split's name in the report.
    """
    lists = [("train", "+", train), ("val", "#", val), ("test", "*", test), ("invisible", "-", invisible)]
    given = []
    for list_name, marker, rows in lists:
        array = np.asarray(rows)
        if array.size and array.dtype.kind not in "iu":
            raise TypeError(f"{list_name}: row numbers are integers, not {array.dtype} values")
        given.append((list_name, marker, array.astype(np.int64, copy=False).ravel()))
    return Split(_core.from_indices(n, given), name)
