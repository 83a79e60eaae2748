"""How near each held-out compound of a split is to the training compounds, by fingerprint."""

from __future__ import annotations

import base64
import html
from typing import Any, NamedTuple

import numpy as np
import numpy.typing as npt

from ._comparison import CATEGORIES
from ._deprecated import renamed
from ._frames import frame, nan_for_none
from ._outputs import Picture
from ._splits import skipped_records


class HeldOutSummary(NamedTuple):
    """The similarities of one held-out set's compounds to their nearest training compounds; the
    figures are None for a set without compounds."""

    compounds: int
    mean: float | None
    minimum: float | None
    lower_quartile: float | None  #: quartiles and median as NumPy's percentile interpolates them
    median: float | None
    upper_quartile: float | None
    maximum: float | None
    at_or_above: dict[float, int]  #: by threshold, the compounds at or above it
    share_at_or_above: dict[float, float | None]  #: by threshold, their share of the set's compounds
    same_fingerprint: int  #: compounds whose nearest training compound has the very same fingerprint


class NearestPair(NamedTuple):
    """A held-out compound and its nearest training compound."""

    record: int  #: the held-out compound's record, from 0
    set: str
    compound: str
    nearest: int  #: the training compound's record, from 0
    nearest_compound: str
    similarity: float


class Similarity(Picture):
    """Each calibration and validation compound of a split with its nearest training compound
    (training or invisible training) by the Tanimoto similarity of their fingerprints.

    Per held-out compound, in record order, NumPy arrays: ``records`` (from 0), ``sets`` (set
    names), ``similarity``, ``nearest`` (the nearest training compound's record, from 0; of equally
    near ones the first), ``common_bits``, ``bits`` and ``nearest_bits`` (the bit counts the
    similarity is ``common_bits / (bits + nearest_bits - common_bits)`` of); ``compounds`` and
    ``nearest_compounds`` as lists. ``summary`` describes each held-out set
    (:class:`HeldOutSummary`), ``top`` lists the pairs most alike (:class:`NearestPair`, of equals
    the lower record first), ``fingerprint`` names the fingerprint, ``thresholds`` are the
    summary's, ``training_compounds`` counts the training compounds searched and ``skipped`` lists
    the records left out with ``on_error="skip"``, as (record from 0, compound); ``missing`` lists
    the records in a set without a compound (an empty text, None, NaN, ``"NA"``...), left out too,
    as (record from 0, what it holds).

    :meth:`to_frame` gives a DataFrame of the held-out compounds and :meth:`summary_frame` one of
    the summary, :meth:`plot` the share of each held-out set at or above each similarity (a
    notebook shows that picture) and :meth:`svg` the picture ``identity-cli --similarity --plot``
    draws; :meth:`report` and :meth:`to_dict` are what ``identity-cli --similarity`` writes as
    text and JSON (records numbered from 1). A Similarity pickles, and two are equal when they hold
    the same findings.
    """

    def __init__(self, found: dict[str, Any]) -> None:
        self.fingerprint: str = found["fingerprint"]
        self.thresholds: tuple[float, ...] = tuple(found["thresholds"])
        self.training_compounds: int = found["training_compounds"]
        self.records: npt.NDArray[np.int64] = found["record"]
        self.sets: npt.NDArray[np.str_] = np.asarray(CATEGORIES)[found["set"]]
        self.similarity: npt.NDArray[np.float64] = found["similarity"]
        self.nearest: npt.NDArray[np.int64] = found["nearest"]
        self.common_bits: npt.NDArray[np.int64] = found["common_bits"]
        self.bits: npt.NDArray[np.int64] = found["bits"]
        self.nearest_bits: npt.NDArray[np.int64] = found["nearest_bits"]
        self.compounds: list[str] = [_decoded(text) for text in found["compound"]]
        self.nearest_compounds: list[str] = [_decoded(text) for text in found["nearest_compound"]]
        self.summary: dict[str, HeldOutSummary] = {row[0]: self._summary(*row[1:]) for row in found["summary"]}
        self.top: list[NearestPair] = [
            NearestPair(
                int(self.records[i]),
                str(self.sets[i]),
                self.compounds[i],
                int(self.nearest[i]),
                self.nearest_compounds[i],
                float(self.similarity[i]),
            )
            for i in found["top"]
        ]
        self.skipped: list[tuple[int, str]] = skipped_records(found["skipped"])
        self.missing: list[tuple[int, str]] = skipped_records(found["missing"])
        self._text: str = _decoded(found["text"])
        self._json: str = _decoded(found["json"])
        self._svg: str = _decoded(found["svg"])

    def _summary(
        self,
        compounds: int,
        mean: float | None,
        minimum: float | None,
        lower_quartile: float | None,
        median: float | None,
        upper_quartile: float | None,
        maximum: float | None,
        at_or_above: list[int],
        shares: list[float | None],
        same_fingerprint: int,
    ) -> HeldOutSummary:
        return HeldOutSummary(
            compounds,
            mean,
            minimum,
            lower_quartile,
            median,
            upper_quartile,
            maximum,
            dict(zip(self.thresholds, at_or_above)),
            dict(zip(self.thresholds, shares)),
            same_fingerprint,
        )

    def to_frame(self) -> Any:
        """A pandas DataFrame, a row per held-out compound."""
        columns = {
            "record": self.records,
            "set": self.sets,
            "compound": self.compounds,
            "similarity": self.similarity,
            "nearest": self.nearest,
            "nearest_compound": self.nearest_compounds,
            "common_bits": self.common_bits,
            "bits": self.bits,
            "nearest_bits": self.nearest_bits,
        }
        return frame(columns, index=None, columns=list(columns))

    frame = renamed("frame", "to_frame")

    def summary_frame(self) -> Any:
        """The summary as a pandas DataFrame, a row per held-out set: its compounds, mean, minimum,
        quartiles, median and maximum (NaN without compounds), the share at or above each threshold
        (columns named ``at_or_above_0.4``...) and the compounds of the same fingerprint."""
        shares = [f"at_or_above_{threshold:g}" for threshold in self.thresholds]
        rows = [
            [*(nan_for_none(value) for value in figures[:7]), *map(nan_for_none, figures.share_at_or_above.values()),
             figures.same_fingerprint]
            for figures in self.summary.values()
        ]
        head = list(HeldOutSummary._fields[:7])
        return frame(rows, index=list(self.summary), columns=[*head, *shares, "same_fingerprint"])

    def plot(self, ax: Any = None) -> Any:
        """The share of each held-out set's compounds at or above each similarity, with the
        thresholds, on a matplotlib axis (a new figure's when ``ax`` is None), which it returns."""
        from ._similarity_plot import plot_similarity

        return plot_similarity(self, ax)

    def _repr_html_(self) -> str:
        from ._similarity_plot import similarity_png

        picture = similarity_png(self)
        if picture is None:
            return _summary_table(self)
        data = base64.b64encode(picture).decode("ascii")
        return f'<img alt="{html.escape(repr(self))}" src="data:image/png;base64,{data}"/>'

    def __repr__(self) -> str:
        return (
            f"<Similarity of {self.similarity.size} held-out compounds to {self.training_compounds} training"
            f" compounds, {self.fingerprint}>"
        )

    def _state(self) -> tuple[Any, ...]:
        arrays = (
            self.records,
            self.sets,
            self.similarity,
            self.nearest,
            self.common_bits,
            self.bits,
            self.nearest_bits,
        )
        return (
            self.fingerprint,
            self.thresholds,
            self.training_compounds,
            [array.tolist() for array in arrays],
            self.compounds,
            self.nearest_compounds,
            self.summary,
            self.top,
            self.skipped,
            self.missing,
        )

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Similarity):
            return NotImplemented
        return self._state() == other._state()

    __hash__ = None  # type: ignore[assignment]


def _decoded(text: bytes) -> str:
    return text.decode("utf-8", "surrogateescape")


def _figure(value: float | None) -> str:
    return "–" if value is None else f"{value:.3f}"


def _summary_table(found: Similarity) -> str:
    """The summary as a small HTML table, for a notebook without matplotlib."""
    head = ["set", "compounds", "mean", "min", "25%", "median", "75%", "max"]
    head += [f"≥ {threshold:g}" for threshold in found.thresholds] + ["same fingerprint"]
    rows = []
    for name, set_summary in found.summary.items():
        figures = [
            set_summary.mean,
            set_summary.minimum,
            set_summary.lower_quartile,
            set_summary.median,
            set_summary.upper_quartile,
            set_summary.maximum,
            *set_summary.share_at_or_above.values(),
        ]
        cells = [name, str(set_summary.compounds), *map(_figure, figures), str(set_summary.same_fingerprint)]
        rows.append("<tr>" + "".join(f"<td>{html.escape(cell)}</td>" for cell in cells) + "</tr>")
    header = "<tr>" + "".join(f"<th>{html.escape(cell)}</th>" for cell in head) + "</tr>"
    caption = f"<caption>{html.escape(repr(found))}</caption>"
    return f"<table>{caption}{header}{''.join(rows)}</table>"
