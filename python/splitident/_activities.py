"""What each set of a split measures: the activities of its records, set by set, against training."""

from __future__ import annotations

import json
from typing import Any, NamedTuple

from ._frames import frame, nan_for_none
from ._outputs import Picture


class SetActivities(NamedTuple):
    """One set's values of an activity column. Numbers: the figures (None without a value), the
    quartiles and median interpolated linearly as NumPy's percentile does, ``std`` the sample's
    (divided by count - 1). Classes: each class's count and share (None without a value)."""

    values: int  #: records with a value
    missing: int  #: records without one (empty, NaN, None)
    minimum: float | None
    q1: float | None
    median: float | None
    q3: float | None
    maximum: float | None
    mean: float | None
    std: float | None
    class_counts: dict[str, int]
    class_shares: dict[str, float | None]


class HeldOutShift(NamedTuple):
    """A held-out set against training, the training and invisible training sets' values together.
    Numbers: the two-sample Kolmogorov-Smirnov statistic D and its p-value (as scipy.stats.ks_2samp
    computes them by default) and the set's median less training's; classes: the total variation
    distance of the class shares and training's classes the set lacks. None where it does not apply."""

    statistic: float | None
    p_value: float | None
    median_difference: float | None
    total_variation: float | None
    absent_classes: list[str]
    warnings: list[str]


class DisagreeingCompound(NamedTuple):
    """A compound whose values disagree, with each of its records that has a value."""

    compound: str
    across_sets: bool  #: values of two different sets disagree
    records: list[tuple[int, str, float | str]]  #: (record from 0, set, value)


class ActivityDuplicates(NamedTuple):
    """The records grouped by compound: how many compounds have two or more values, per pair of
    sets (set, set) how many compounds have values in both and how many of those disagree, and the
    compounds whose values disagree."""

    compounds: int
    set_pairs: dict[tuple[str, str], tuple[int, int]]
    disagreeing: list[DisagreeingCompound]


class ColumnActivities(NamedTuple):
    """One activity column of a split: ``kind`` ``"numbers"`` or ``"classes"``, its classes in the
    order first seen, each set's values and each held-out set against training, by set name."""

    name: str
    kind: str
    classes: list[str]
    sets: dict[str, SetActivities]
    shifts: dict[str, HeldOutShift]
    duplicates: ActivityDuplicates | None  #: when they were looked for

    @property
    def warnings(self) -> list[str]:
        """What a modeller would want to know about the held-out sets, in words."""
        return [warning for shift in self.shifts.values() for warning in shift.warnings]


def _set_activities(entry: dict[str, Any]) -> SetActivities:
    classes = entry.get("classes", {})
    return SetActivities(
        entry["count"],
        entry["missing"],
        entry.get("min"),
        entry.get("q1"),
        entry.get("median"),
        entry.get("q3"),
        entry.get("max"),
        entry.get("mean"),
        entry.get("sd"),
        {name: figures["count"] for name, figures in classes.items()},
        {name: figures["share"] for name, figures in classes.items()},
    )


def _shift(entry: dict[str, Any]) -> HeldOutShift:
    return HeldOutShift(
        entry.get("ks_statistic"),
        entry.get("ks_pvalue"),
        entry.get("median_difference"),
        entry.get("total_variation"),
        entry.get("absent_training_classes", []),
        entry["warnings"],
    )


def _duplicates(entry: dict[str, Any]) -> ActivityDuplicates:
    return ActivityDuplicates(
        entry["compounds"],
        {(pair["sets"][0], pair["sets"][1]): (pair["compounds"], pair["disagreeing"]) for pair in entry["set_pairs"]},
        [
            DisagreeingCompound(
                compound["compound"],
                compound["across_sets"],
                [(record["record"] - 1, record["set"], record["value"]) for record in compound["records"]],
            )
            for compound in entry["disagreeing"]
        ],
    )


def _column(entry: dict[str, Any]) -> ColumnActivities:
    sets = {set_entry["set"]: _set_activities(set_entry) for set_entry in entry["sets"]}
    first: dict[str, Any] = entry["sets"][0] if entry["sets"] else {}
    classes = list(first.get("classes", {}))
    return ColumnActivities(
        entry["column"],
        "numbers" if entry["kind"] == "numeric" else "classes",
        classes,
        sets,
        {shift["set"]: _shift(shift) for shift in entry["against_training"]},
        _duplicates(entry["duplicates"]) if "duplicates" in entry else None,
    )


_NUMBER_FIGURES = ("count", "missing", "min", "q1", "median", "q3", "max", "mean", "std")


class Activities(Picture):
    """The activity columns of one split, as ``identity-cli --activities`` reads them.

    ``split`` names the split, ``records`` counts its records and ``columns`` holds each column's
    :class:`ColumnActivities` by name. :meth:`to_frame`, :meth:`shifts_frame` and
    :meth:`duplicates_frame` give a column's figures as pandas DataFrames, :meth:`plot` draws a
    column on matplotlib, :meth:`report` and :meth:`to_dict` are the text and JSON ``identity-cli``
    writes and :meth:`svg` its ``--plot`` picture, which a notebook shows. An
    Activities pickles, and two are equal when they hold the same figures.
    """

    def __init__(self, found: tuple[bytes, bytes, bytes]) -> None:
        document = json.loads(found[0].decode("utf-8", "surrogateescape"))
        split = document["splits"][0]
        self.split: str = split["split"]
        self.records: int = split["records"]
        self.columns: dict[str, ColumnActivities] = {entry["column"]: _column(entry) for entry in split["columns"]}
        self._json = found[0].decode("utf-8", "surrogateescape")
        self._text = found[1].decode("utf-8", "surrogateescape")
        self._svg = found[2].decode("utf-8", "surrogateescape")

    def column(self, name: str | None = None) -> ColumnActivities:
        """The column named, or the only one."""
        if name is None:
            if len(self.columns) != 1:
                raise ValueError(
                    f"the split has {len(self.columns)} activity columns: name one of {list(self.columns)}"
                )
            return next(iter(self.columns.values()))
        if name not in self.columns:
            raise ValueError(f"no activity column {name!r}: the columns are {list(self.columns)}")
        return self.columns[name]

    @property
    def warnings(self) -> list[str]:
        """Every column's warnings, each after its column's name."""
        return [f"{name}: {warning}" for name, column in self.columns.items() for warning in column.warnings]

    def to_frame(self, column: str | None = None) -> Any:
        """A column's sets as a pandas DataFrame, a row per set: count and missing, then numbers' min,
        q1, median, q3, max, mean and std or each class's share (NaN without a value)."""
        found = self.column(column)
        if found.kind == "numbers":
            rows = [
                [figures.values, figures.missing, *(nan_for_none(value) for value in figures[2:9])]
                for figures in found.sets.values()
            ]
            return frame(rows, index=list(found.sets), columns=list(_NUMBER_FIGURES))
        rows = [
            [figures.values, figures.missing, *(nan_for_none(figures.class_shares[name]) for name in found.classes)]
            for figures in found.sets.values()
        ]
        return frame(rows, index=list(found.sets), columns=["count", "missing", *found.classes])

    def shifts_frame(self, column: str | None = None) -> Any:
        """A column's held-out sets against training as a pandas DataFrame, a row per set: numbers'
        statistic (D), p_value and median_difference, or classes' total_variation and
        absent_classes; then warnings."""
        found = self.column(column)
        numbers = found.kind == "numbers"
        names = ["statistic", "p_value", "median_difference"] if numbers else ["total_variation", "absent_classes"]
        rows = [
            [*(nan_for_none(getattr(shift, name)) if name != "absent_classes" else shift.absent_classes for name in names)]
            + [shift.warnings]
            for shift in found.shifts.values()
        ]
        return frame(rows, index=list(found.shifts), columns=[*names, "warnings"])

    def duplicates_frame(self, column: str | None = None) -> Any:
        """A column's compounds whose values disagree as a pandas DataFrame, a row per record: the
        compound, whether it disagrees across sets, its record (from 0), set and value."""
        found = self.column(column)
        if found.duplicates is None:
            raise ValueError("duplicates were not looked for: give duplicates=True")
        rows = [
            (compound.compound, compound.across_sets, record, set_name, value)
            for compound in found.duplicates.disagreeing
            for record, set_name, value in compound.records
        ]
        return frame(rows, index=None, columns=["compound", "across_sets", "record", "set", "value"])

    def plot(self, ax: Any = None, column: str | None = None) -> Any:
        """A column's sets on a matplotlib axis (a new figure's when ``ax`` is None), which it
        returns: numbers as a box of quartiles with whiskers at the minimum and maximum, classes as
        bars of their shares."""
        from ._activities_plot import plot_column

        return plot_column(self.column(column), ax)

    def __repr__(self) -> str:
        return f"<Activities of {self.split}: {self.records} records, columns {', '.join(self.columns)}>"

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Activities):
            return NotImplemented
        return (self.split, self.records, self.columns) == (other.split, other.records, other.columns)

    __hash__ = None  # type: ignore[assignment]
