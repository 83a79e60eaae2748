"""The result of comparing two splits, with the figures of the report and identity-cli's outputs."""

from __future__ import annotations

import json
from typing import Any, Dict, List, NamedTuple, Tuple

import numpy as np

from . import _core

#: The five categories of a record, in the order of the table's rows and columns.
CATEGORIES: Tuple[str, ...] = _core.CATEGORIES


class SetFigures(NamedTuple):
    """One set's row of the report."""

    first: int  #: records of split 1 in the set
    second: int  #: records of split 2 in the set
    average: float  #: (first + second) / 2
    identical: int  #: positions in the set in both splits
    percent: float  #: identical / average x 100, the exact value as the nearest float
    percent_text: str  #: the percentage as the report prints it


class Comparison:
    """Two splits compared position by position.

    ``records``, ``agreement`` (positions whose markers are the same byte), ``sets`` (the report's
    rows by set), ``table`` (5 x 5 counts, rows split 1, columns split 2, in :data:`CATEGORIES`
    order), ``kappa`` (Cohen's kappa, ``nan`` when undefined) and ``jaccard`` (by set, ``nan`` for a
    set neither split uses); :meth:`report` gives the results file, :meth:`to_dict` the JSON
    output's fields and :meth:`plot` the heat map as SVG.
    """

    def __init__(self, compared: _core.Comparison) -> None:
        self._compared = compared

    @property
    def records(self) -> int:
        return self._compared.records

    @property
    def agreement(self) -> int:
        return self._compared.agreement

    @property
    def sets(self) -> Dict[str, SetFigures]:
        return {row[0]: SetFigures(*row[1:]) for row in self._compared.sets}

    @property
    def table(self) -> np.ndarray:
        return self._compared.table

    @property
    def kappa(self) -> float:
        return self._compared.kappa

    @property
    def jaccard(self) -> Dict[str, float]:
        return self._compared.jaccard

    @property
    def unmatched(self) -> Dict[str, List[Tuple[int, str]]]:
        """With ``match="compound"``: the compounds only one split holds, as (record, compound) by split."""
        return {
            split: [(record, compound.decode("utf-8", "surrogateescape")) for record, compound in compounds]
            for split, compounds in self._compared.unmatched.items()
        }

    def report(self) -> str:
        """The 28-line results file, byte for byte as the window writes it (decoded as UTF-8, any
        other byte kept as os.fsdecode keeps it)."""
        return self._compared.report().decode("utf-8", "surrogateescape")

    def to_dict(self) -> Dict[str, Any]:
        """The fields of ``identity-cli --table --format=json``."""
        return json.loads(self._compared.json())

    def plot(self) -> str:
        """The table as an SVG heat map, as ``identity-cli --table --plot`` draws it."""
        return self._compared.svg()

    def _repr_svg_(self) -> str:
        return self.plot()

    def __repr__(self) -> str:
        return f"<Comparison of {self.records} records: {self.agreement} identical, kappa {self.kappa:.4f}>"
