"""The shapes of what the functions return, for type checkers."""

from __future__ import annotations

from typing import Literal, NamedTuple, NotRequired, TypedDict, Union

#: How two splits' records are paired: by their position, or by their compounds.
Match = Literal["position", "compound"]
#: When two compounds are the same (see :func:`splitident.compare`): the names of the extension's
#: COMPOUND_IDENTITIES, written out because a type checker reads no module (a test holds them equal).
CompoundIdentity = Literal["text", "smiles", "standard", "scaffold", "generic-scaffold"]
#: What an unreadable compound does: end the run, or leave its record out (and list it).
OnError = Literal["raise", "skip"]


class RowJson(TypedDict):
    """A row of the report in the JSON output."""

    n1: int
    n2: int
    naverage: Union[int, float]
    identical: int
    identical_percent: float
    identical_percent_text: str


class SetJson(RowJson):
    set: str
    marker: str
    jaccard: float | None
    jaccard_text: str


class TableJson(TypedDict):
    categories: list[str]
    counts: list[list[int]]
    row_totals: list[int]
    column_totals: list[int]


class FiguresJson(TypedDict):
    """The fields of ``identity-cli --table --format=json`` (those of --match=compound only then)."""

    split1: str
    split2: str
    records: int
    match: NotRequired[str]
    compound_identity: NotRequired[str]
    unmatched_split1: NotRequired[int]
    unmatched_split2: NotRequired[int]
    missing_split1: NotRequired[int]  #: records without a compound, when a split has any
    missing_split2: NotRequired[int]
    total: RowJson
    sets: list[SetJson]
    table: TableJson
    kappa: float | None
    kappa_text: str


class LeakedCompound(NamedTuple):
    """A compound that stands in two or more sets of one split, with each of its records and set."""

    compound: str
    records: list[tuple[int, str]]  #: (record number from 0, set name)
