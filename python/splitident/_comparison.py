"""The result of comparing two splits, with the figures of the report and identity-cli's outputs."""

from __future__ import annotations

import json
from typing import Any, NamedTuple

import numpy as np
import numpy.typing as npt

from . import _core
from ._deprecated import renamed
from ._frames import frame
from ._svg_image import svg_image
from ._types import FiguresJson

#: The five categories of a record, in the order of the table's rows and columns.
CATEGORIES: tuple[str, ...] = _core.CATEGORIES


class SetFigures(NamedTuple):
    """One set's row of the report."""

    first: int  #: records of split 1 in the set
    second: int  #: records of split 2 in the set
    average: float  #: (first + second) / 2
    identical: int  #: positions in the set in both splits
    percent: float  #: identical / average x 100, the exact value as the nearest float
    percent_text: str  #: the percentage as the report prints it


class Comparison:
    """Two splits compared position by position, or by compound.

    ``records``, ``agreement`` (records whose markers are the same byte, the report's Identical),
    ``sets`` (the report's rows by set), ``table`` (5 x 5 counts, rows split 1, columns split 2, in
    :data:`CATEGORIES` order), ``kappa`` (Cohen's kappa over those five categories, ``nan`` when
    undefined) and ``jaccard`` (by set, ``nan`` for a set neither split uses). The table, kappa and
    Jaccard see categories, the agreement sees bytes: two different bytes that are no set marker
    (``"x"`` and ``"."``) are one category, "no set", but not the same marker, so ``same_category``
    (the table's diagonal) can exceed ``agreement``. :meth:`report` gives the results file,
    :meth:`to_dict` the JSON output's fields, :meth:`svg` and :meth:`plot` the heat map,
    :meth:`to_frame` the table as a DataFrame and :meth:`sets_frame` the report's rows by set.

    A Comparison pickles, and two are equal when they hold the same figures of the same names.
    """

    def __init__(self, compared: _core.Comparison, skipped: dict[str, list[tuple[int, str]]] | None = None) -> None:
        self._compared = compared
        self._skipped = skipped or {"split1": [], "split2": []}

    @property
    def names(self) -> tuple[str, str]:
        """The names of split 1 and split 2, as the report shows them."""
        state = self._compared.__getstate__()
        return _decoded(state[0]), _decoded(state[1])

    @property
    def records(self) -> int:
        return self._compared.records

    @property
    def agreement(self) -> int:
        return self._compared.agreement

    @property
    def same_category(self) -> int:
        """Records in the same one of the five categories in both splits: the table's diagonal."""
        return int(np.trace(self.table))

    @property
    def sets(self) -> dict[str, SetFigures]:
        return {row[0]: SetFigures(*row[1:]) for row in self._compared.sets}

    @property
    def table(self) -> npt.NDArray[np.int64]:
        return self._compared.table

    @property
    def kappa(self) -> float:
        return self._compared.kappa

    @property
    def jaccard(self) -> dict[str, float]:
        return self._compared.jaccard

    @property
    def unmatched(self) -> dict[str, list[tuple[int, str]]]:
        """With ``match="compound"``: the compounds only one split holds, as (record from 0, compound) by split."""
        return {
            split: [(record, _decoded(compound)) for record, compound in compounds]
            for split, compounds in self._compared.unmatched.items()
        }

    @property
    def skipped(self) -> dict[str, list[tuple[int, str]]]:
        """With ``on_error="skip"``: the records left out because their compound could not be read,
        as (record from 0, compound) by split."""
        return self._skipped

    @property
    def missing(self) -> dict[str, int]:
        """With ``match="compound"``: how many records of each split have no compound (an empty
        text, None, NaN, ``"NA"``...), which no pairing takes, by split."""
        match = self._compared.__getstate__()[5]
        counts = match[4] if match is not None and len(match) > 4 and match[4] is not None else (0, 0)
        return {"split1": counts[0], "split2": counts[1]}

    def report(self) -> str:
        """The 28-line results file, byte for byte as the window writes it (decoded as UTF-8, any
        other byte kept as os.fsdecode keeps it)."""
        return _decoded(self._compared.report())

    def to_dict(self) -> FiguresJson:
        """The fields of ``identity-cli --table --format=json``."""
        figures: FiguresJson = json.loads(self._compared.json())
        return figures

    def svg(self) -> str:
        """The table as an SVG heat map, byte for byte as ``identity-cli --table --plot`` draws it."""
        return self._compared.svg()

    def plot(self, ax: Any = None, *, hide_unused: bool = True, colour: str = "count") -> Any:
        """The table as a heat map on a matplotlib axis (a new figure's when ``ax`` is None), which
        it returns; without matplotlib, the SVG of :meth:`svg`.

        ``hide_unused`` leaves out the categories neither split uses; ``colour="row share"``
        colours each cell by its share of its row (of split 1's records in that category) instead
        of by its count.
        """
        from ._plot import plot_table

        return plot_table(self, ax, hide_unused=hide_unused, colour=colour)

    def to_frame(self) -> Any:
        """The table as a pandas DataFrame, rows split 1's categories and columns split 2's."""
        first, second = self.names
        table = frame(self.table, index=list(CATEGORIES), columns=list(CATEGORIES))
        table.index.name, table.columns.name = first, second
        return table

    table_frame = renamed("table_frame", "to_frame")

    def sets_frame(self) -> Any:
        """The report's rows by set as a pandas DataFrame."""
        sets = self.sets
        return frame(list(sets.values()), index=list(sets), columns=list(SetFigures._fields))

    def unmatched_frame(self) -> Any:
        """With ``match="compound"``: the compounds only one split holds as a pandas DataFrame, one
        row each: its split's name, its record (from 0) and the compound."""
        names = dict(zip(("split1", "split2"), self.names))
        rows = [
            (names[split], record, compound) for split, found in self.unmatched.items() for record, compound in found
        ]
        return frame(rows, index=None, columns=["split", "record", "compound"])

    def _repr_html_(self) -> str:
        return svg_image(self.svg(), repr(self))

    def __repr__(self) -> str:
        return f"<Comparison of {self.records} records: {self.agreement} identical, kappa {self.kappa:.4f}>"

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Comparison):
            return NotImplemented
        return bool(self._compared.__getstate__() == other._compared.__getstate__() and self.skipped == other.skipped)

    __hash__ = None  # type: ignore[assignment]


def _decoded(text: bytes) -> str:
    return text.decode("utf-8", "surrogateescape")
