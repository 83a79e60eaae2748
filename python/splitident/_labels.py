"""Set labels: which set each value of a label array stands for, by ``labels=`` or the default mapping."""

from __future__ import annotations

import math
import sys
from collections.abc import Mapping, Sequence
from typing import Union

import numpy as np
import numpy.typing as npt

from . import _core

#: ``labels=`` as the caller gives it: ``"LABEL=SET,..."``, a mapping of values to sets, or None for
#: the command line's default mapping of set labels.
Labels = Union[str, Mapping[object, str], None]

# What SET may be in labels=: the markers, the category names the results use, and the command
# line's short forms; each as the core's mapping text says it (a marker, or the name of no set).
_SETS: dict[str, str] = _core.SET_NAMES_OF_LABELS
SET_NAMES = " ".join(_SETS)
_NO_SET = ord(".")


def is_missing(value: object) -> bool:
    """None, NaN and pandas' NA and NaT: a record without a label."""
    if value is None:
        return True
    if isinstance(value, (float, np.floating)):
        return math.isnan(value)
    pandas = sys.modules.get("pandas")  # never imported here: a pandas value comes with pandas loaded
    return pandas is not None and (value is pandas.NA or value is pandas.NaT)


def _missing_text(value: object) -> str:
    """A missing label as a table shows it: NaN, None, <NA>, NaT."""
    if isinstance(value, (float, np.floating)):
        return "NaN"
    return repr(value)


def label_text(value: object) -> str:
    """A value as the label its mapping key is: 1, np.int64(1), 1.0 and "1" are all the label "1"."""
    if isinstance(value, (bool, np.bool_)):
        return str(bool(value))
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        if not float(value).is_integer():
            raise TypeError(f"{value!r} is no set label: a number labels a set only when it is whole")
        return str(int(value))
    if isinstance(value, bytes):
        return value.decode("utf-8", "surrogateescape")
    return str(value)


class LabelMap:
    """A ``labels=`` argument read once: the mapping text the core reads labels by (None for the
    default mapping), and the set marker of a missing label when the caller maps missing labels.
    A mapping's keys None or NaN say where missing labels go; its other keys, if any, replace the
    default mapping."""

    def __init__(self, labels: Labels) -> None:
        self.given = labels is not None
        self.missing: int | None = None
        self.text: str | None = None
        self.known: set[str] = set()  # the labels mapped, as the core compares them
        if isinstance(labels, str):
            pairs = _pairs_of_text(labels)
            self.text = ",".join(f"{label}={_set_of(labels, label, name)}" for label, name in pairs)
            self.known = {_normal(label) for label, _ in pairs}
        elif isinstance(labels, Mapping):
            items = []
            for key, name in labels.items():
                if is_missing(key):
                    self.missing = _marker_of_set(_set_of(labels, key, name))
                    continue
                label = label_text(key)
                if "," in label or "=" in label or not label.strip():
                    raise ValueError(f"labels: {key!r} cannot be a label: it is empty or holds ',' or '='")
                items.append(f"{label}={_set_of(labels, key, name)}")
                self.known.add(_normal(label))
            self.text = ",".join(items) if items else None
        elif labels is not None:
            raise TypeError(
                f"labels= is a text LABEL=SET,... or a mapping of labels to sets, not {type(labels).__name__}"
            )

    def maps_any(self, values: Sequence[object]) -> bool:
        """Whether labels= maps any of these values: values it maps none of may be set markers."""
        return any(not is_missing(value) and _normal(self._label(value)) in self.known for value in values)

    def _label(self, value: object) -> str:
        """A value's label; a bool that the mapping knows only as 0 or 1 is that number, since
        Python's True is 1: labels={0: 'training', 1: 'validation'} reads a mask too."""
        label = label_text(value)
        if isinstance(value, (bool, np.bool_)) and _normal(label) not in self.known and str(int(value)) in self.known:
            return str(int(value))
        return label

    def markers(self, values: Sequence[object], codes: npt.NDArray[np.intp] | None = None) -> npt.NDArray[np.uint8]:
        """The marker of each distinct value; `codes`, which value each record holds, names the
        first record of a missing label that nothing maps."""
        texts: list[bytes] = []
        missing: list[int] = []
        for number, value in enumerate(values):
            if is_missing(value):
                if self.missing is None:
                    where = "a record " if codes is None else f"record {int(np.flatnonzero(codes == number)[0])} "
                    raise ValueError(
                        f"{where}has no label ({_missing_text(value)}); map missing labels with labels={{None: 'none'}}"
                    )
                missing.append(number)
                texts.append(b"")
            else:
                texts.append(self._label(value).encode("utf-8", "surrogateescape"))
        markers = np.array(_core.label_markers(texts, self.text), dtype=np.uint8)
        markers[missing] = self.missing if self.missing is not None else _NO_SET
        return markers


def _pairs_of_text(labels: str) -> list[tuple[str, str]]:
    pairs = []
    for item in labels.split(","):
        label, equals, name = item.partition("=")
        if not equals or not label.strip():
            raise ValueError(f'labels: "{labels}" is no list of LABEL=SET, SET one of {SET_NAMES}')
        pairs.append((label, name))
    return pairs


def _normal(label: str) -> str:
    """A label as the core compares it: without surrounding spaces, ASCII letters in lower case."""
    return label.strip(" ").translate(_LOWER)


_LOWER = str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz")


def _set_of(labels: object, key: object, name: object) -> str:
    known = _SETS.get(name.strip().lower()) if isinstance(name, str) else None
    if known is None:
        shown = f'"{labels}"' if isinstance(labels, str) else f"{key!r}: {name!r}"
        raise ValueError(f"labels: {shown} is no list of LABEL=SET, SET one of {SET_NAMES}")
    return known


def _marker_of_set(name: str) -> int:
    return ord(name) if len(name) == 1 else _NO_SET
