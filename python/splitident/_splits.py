"""Turning what a user holds into what the core compares: a file name, or one set-marker byte per record."""

from __future__ import annotations

import os
from typing import Any, Union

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


def marker_bytes(split: Any) -> np.ndarray:
    """One marker byte per record from a path, a Split, or a sequence or array of one-character markers."""
    if is_path(split):
        return _core.read_markers(file_name(split))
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
        return _markers_of_texts(array)
    raise TypeError(f"a split is a file name, a Split or a sequence of set markers, not {array.dtype} values")


def _markers_of_texts(texts: np.ndarray) -> np.ndarray:
    # Each distinct text once: a split has a handful of them, however many records.
    values, positions = np.unique(texts.astype(str), return_inverse=True)
    markers = np.empty(len(values), dtype=np.uint8)
    for index, value in enumerate(values):
        encoded = value.encode("utf-8", "surrogateescape")
        if len(encoded) > 1:
            raise ValueError(f"a set marker is one character, not {value!r}")
        markers[index] = encoded[0] if encoded else ord(" ")
    return markers[positions]
