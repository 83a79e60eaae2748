"""The compounds of one split that stand in two or more sets."""

from __future__ import annotations

import html
from typing import Any, Literal

from ._deprecated import warn_renamed
from ._frames import frame
from ._outputs import Outputs
from ._splits import skipped_records
from ._types import LeakedCompound

_FIELDS = ("records", "compounds", "in_several_sets", "repeated_within_one_set", "skipped", "missing")
Field = Literal["records", "compounds", "in_several_sets", "repeated_within_one_set", "skipped", "missing"]


class Leakage(Outputs):
    """What :func:`splitident.leakage` finds: ``records``, ``compounds`` (distinct ones),
    ``in_several_sets`` (:class:`LeakedCompound` each), ``repeated_within_one_set`` (compounds with
    two or more records, all in one set), ``skipped`` (with ``on_error="skip"``: (record from 0,
    compound) left out) and ``missing`` ((record from 0, what it writes) of the records without a
    compound).

    :meth:`to_frame` gives the leaked records as a DataFrame, :meth:`report` and :meth:`to_dict`
    what ``identity-cli --leakage`` writes as text and JSON. There is no picture: a notebook shows
    the report. A Leakage pickles, and two are equal when they hold the same findings.
    """

    def __init__(self, found: dict[str, Any]) -> None:
        self.records: int = found["records"]
        self.compounds: int = found["compounds"]
        self.in_several_sets: list[LeakedCompound] = [
            LeakedCompound(compound.decode("utf-8", "surrogateescape"), list(records))
            for compound, records in found["in_several_sets"]
        ]
        self.repeated_within_one_set: int = found["repeated_within_one_set"]
        self.skipped: list[tuple[int, str]] = skipped_records(found["skipped"])
        self.missing: list[tuple[int, str]] = skipped_records(found["missing"])
        self._text: str = found["text"].decode("utf-8", "surrogateescape")
        self._json: str = found["json"].decode("utf-8", "surrogateescape")

    def __getitem__(self, field: Field) -> Any:
        """Deprecated: the fields as the dict leakage() returned had them."""
        if field not in _FIELDS:
            raise KeyError(field)
        warn_renamed(f"leakage(...)[{field!r}]", f"leakage(...).{field}")
        return getattr(self, field)

    def to_frame(self) -> Any:
        """A pandas DataFrame with one row for each record of a compound in two or more sets: the
        compound, its record (from 0) and its set."""
        rows = [(leaked.compound, record, name) for leaked in self.in_several_sets for record, name in leaked.records]
        return frame(rows, index=None, columns=["compound", "record", "set"])

    def _repr_html_(self) -> str:
        return f"<pre>{html.escape(self._text)}</pre>"

    def __repr__(self) -> str:
        return (
            f"<Leakage of {self.records} records: {len(self.in_several_sets)} of {self.compounds} compounds"
            " in several sets>"
        )

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Leakage):
            return NotImplemented
        return all(getattr(self, field) == getattr(other, field) for field in _FIELDS)

    __hash__ = None  # type: ignore[assignment]


def leakage_frame(found: Leakage) -> Any:
    """Deprecated: :meth:`Leakage.to_frame`."""
    warn_renamed("leakage_frame(found)", "found.to_frame()")
    return found.to_frame()
