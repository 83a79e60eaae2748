"""activities(): a split's activity values, from a table or held in memory, read by the core."""

from __future__ import annotations

import math
import os
from collections.abc import Mapping, Sequence
from typing import Any, Literal

import numpy as np

from . import _core
from ._activities import Activities
from ._labels import LabelMap, Labels, is_missing
from ._progress import ProgressArgument, progress_told
from ._splits import (
    Split,
    check_aligned,
    compound_texts,
    file_name,
    file_reading,
    is_path,
    marker_bytes,
    series_index,
    skips_unreadable,
)
from ._types import CompoundIdentity, OnError

#: How an activity column is read: numbers when every value is one (else classes), or classes always.
ActivityKind = Literal["auto", "class"]

#: The decimal mark of an activity column's numbers.
DecimalMark = Literal["point", "comma"]


def activities(
    split: Any,
    values: Any = None,
    *,
    column: str | int | Sequence[str | int] | None = None,
    kind: ActivityKind = "auto",
    decimal: DecimalMark = "point",
    max_classes: int = _core.DEFAULT_MAX_CLASSES,
    duplicates: bool = False,
    compounds: Sequence[Any] | None = None,
    compound_identity: CompoundIdentity = "text",
    tolerance: float | str = 0,
    labels: Labels = None,
    label_column: str | int | None = None,
    compound_column: str | int | None = None,
    records: int | None = None,
    progress: ProgressArgument = None,
    max_atoms: int = _core.DEFAULT_MAX_ATOMS,
    on_error: OnError = "raise",
) -> Activities:
    """What each set of a split measures, as ``identity-cli --activities`` reads it: per set the
    count and missing values of each activity column and its numbers' quartiles (NumPy's linear
    interpolation), mean and sample standard deviation, or its classes' counts and shares; per
    held-out set against training the Kolmogorov-Smirnov D and p-value (as scipy.stats.ks_2samp by
    default) and the median's shift, or the total variation distance of the class shares; warnings
    in words.

    ``split`` is a table file (``.csv``, ``.tsv``) with ``column`` naming its activity column (a
    header's name or a position from 0; a list for several), or a split as :func:`compare` takes it
    with ``values`` the activity of each record: a sequence, array or pandas Series of numbers or
    class names (None, NaN and empty texts are missing), or a mapping or DataFrame of several
    columns by name. A column is numbers when its first value is one, else classes; one that mixes
    the two, or holds a complex number, raises ``ValueError`` saying what to do. ``kind="class"``
    reads numbers as classes too, at most ``max_classes`` of them.
    ``decimal="comma"`` reads numbers written with a decimal comma (``"5,48"``), as
    ``--decimal=comma``: a value holding a point is then refused, and without it a column whose
    values would be numbers with decimal commas raises ``ValueError`` naming ``decimal=``.

    ``duplicates=True`` groups the records by compound (``compound_identity`` ``"text"``,
    ``"smiles"`` or ``"standard"``) and finds the compounds whose values disagree: classes that
    differ, numbers further apart than ``tolerance`` (a difference, or a ratio as ``"3x"``). A
    table's compounds are its compound column's; values held in memory take theirs from
    ``compounds``, one per record. A record without a compound (None, NaN, an empty text, ``"NA"``...)
    joins no group; a compound that cannot be read raises ``ValueError``, or with ``on_error="skip"``
    joins none either. The other keyword arguments are as in :func:`compare`.
    """
    mapping = LabelMap(labels)
    reading = file_reading(mapping, label_column, compound_column, records)
    asked = (
        kind,
        decimal,
        max_classes,
        _tolerance_text(tolerance) if duplicates else None,
        compound_identity,
        max_atoms,
        skips_unreadable(on_error),
    )
    told = progress_told(progress)
    if is_path(split) and values is None:
        if column is None:
            raise ValueError("a table's activities are in a column: name it with column=")
        if compounds is not None:
            raise ValueError("a table holds its compounds: give compound_column= rather than compounds=")
        names = [column] if isinstance(column, (str, int)) else list(column)
        return Activities(
            _core.activities_file(file_name(split), reading, [_column_text(name) for name in names], *asked, told)
        )
    if values is None:
        raise ValueError("give the activity of each record in values=, or a table file as the split")
    columns = _value_columns(values, column)
    if duplicates and compounds is None:
        raise ValueError("duplicates=True groups the records by compound: give compounds=, one per record")
    check_aligned([split, *(given for _, given in columns), *([compounds] if compounds is not None else [])])
    markers = marker_bytes(split, mapping, reading)
    texts = (
        compound_texts(np.asarray(compounds, dtype=object), "compounds")
        if duplicates and compounds is not None
        else None
    )
    return Activities(
        _core.activities_values(
            _split_name(split),
            markers,
            [(name, *_fields(given, name)) for name, given in columns],
            texts,
            *asked,
            told,
        )
    )


def _split_name(split: Any) -> str:
    if isinstance(split, Split):
        return split.name
    return os.fsdecode(file_name(split)) if is_path(split) else "split"


def _column_text(column: str | int) -> str:
    """A column as the core names it: a header's name, or a position from 1."""
    return str(column + 1) if isinstance(column, int) else column


def _tolerance_text(tolerance: float | str) -> str:
    return repr(float(tolerance)) if isinstance(tolerance, (int, float)) else tolerance


def _value_columns(values: Any, column: Any) -> list[tuple[str, Any]]:
    """The columns of values, named: a mapping's or DataFrame's by their names, one sequence by
    column=, a Series' name or "values"."""
    if isinstance(values, Mapping) or hasattr(values, "columns"):
        if column is not None:
            raise ValueError("values of several columns name themselves: leave column= out")
        return [(str(name), values[name]) for name in (values.columns if hasattr(values, "columns") else values)]
    if column is not None and not isinstance(column, str):
        raise ValueError("column= names the values' column with a text")
    name = column or (getattr(values, "name", None) if series_index(values) is not None else None) or "values"
    return [(str(name), values)]


#: What to give instead of complex numbers, whose texts would otherwise be read as classes.
_REAL_NUMBERS = "give real numbers (numpy.real keeps their real parts), or texts for classes"


def _fields(values: Any, name: str) -> tuple[Any, list[str] | None]:
    """A column as the core takes it: each record's number (NaN for none) and, unless every value
    is a number, each record's text."""
    array = np.asarray(values)
    if array.dtype.kind == "U" and not isinstance(values, np.ndarray):
        # NumPy turns numbers among texts into texts, a complex one too: each value as given.
        array = np.asarray(values, dtype=object)
    if array.ndim != 1:
        raise ValueError(f"{name} holds one value per record, not an array of shape {array.shape}")
    if array.dtype.kind in "iuf":
        return np.ascontiguousarray(array, dtype=np.float64), None
    if array.dtype.kind == "c":
        raise ValueError(f"{name} holds complex numbers (dtype {array.dtype}), no activities: {_REAL_NUMBERS}")
    fields = [_field(value, f"{name}[{index}]") for index, value in enumerate(array.tolist())]
    return np.array([number for number, _ in fields], dtype=np.float64), [text for _, text in fields]


def _field(value: Any, place: str) -> tuple[float, str]:
    """A finite number as itself, with the text Python writes it as, which class names, duplicates
    and messages show; anything else as its text, which the core reads as a table's field (an
    infinity too, as a table would hold it). A complex number raises ValueError: its text would make
    it a class, a quiet misreading of what is most likely a computed number."""
    if isinstance(value, (complex, np.complexfloating)):
        raise ValueError(f"{place}: {value} is a complex number, which is no activity: {_REAL_NUMBERS}")
    if is_missing(value):
        return math.nan, ""
    if isinstance(value, float):
        number = float(value)
        return (number, repr(number)) if math.isfinite(number) else (math.nan, repr(number))
    if isinstance(value, int) and not isinstance(value, bool):
        try:
            return float(value), str(value)
        except OverflowError:  # beyond the doubles: a text, as a table holds it
            return math.nan, str(value)
    if isinstance(value, bytes):
        return math.nan, value.decode("utf-8", "surrogateescape")
    return math.nan, str(value)
