"""Every pair of many splits compared: agreement and kappa matrices."""

from __future__ import annotations

from typing import Any, Literal

import numpy as np
import numpy.typing as npt

from ._deprecated import renamed
from ._frames import frame
from ._outputs import Picture

Matrix = Literal["agreement", "kappa"]


class Pairwise(Picture):
    """``names``, ``records`` and the matrices ``agreement`` (``[i, j]``: the percentage of identical
    positions of split ``i`` against split ``j``) and ``kappa`` (Cohen's kappa, ``nan`` when
    undefined), NumPy arrays; ``result["agreement"]`` reads them too.

    :meth:`to_frame` gives a matrix as a DataFrame, :meth:`plot` and :meth:`svg` the agreement as a
    heat map, :meth:`report` and :meth:`to_dict` what ``identity-cli`` writes as text and JSON for
    the same splits. A Pairwise pickles, and two are equal when they hold the same figures."""

    def __init__(
        self,
        names: list[str],
        records: int,
        agreement: npt.NDArray[np.float64],
        kappa: npt.NDArray[np.float64],
        outputs: tuple[bytes, bytes, bytes],
    ) -> None:
        self.names = names
        self.records = records
        self.agreement = agreement
        self.kappa = kappa
        text, fields, picture = (output.decode("utf-8", "surrogateescape") for output in outputs)
        self._text: str = text
        self._json: str = fields
        self._svg: str = picture

    def __getitem__(self, field: Literal["names", "records", "agreement", "kappa"]) -> Any:
        if field not in ("names", "records", "agreement", "kappa"):
            raise KeyError(field)
        return getattr(self, field)

    def to_frame(self, matrix: Matrix = "agreement") -> Any:
        """A matrix (``"agreement"`` or ``"kappa"``) as a pandas DataFrame labelled with the splits' names."""
        if matrix not in ("agreement", "kappa"):
            raise ValueError(f"matrix is 'agreement' or 'kappa', not {matrix!r}")
        return frame(self[matrix], index=self.names, columns=self.names)

    frame = renamed("frame", "to_frame")

    def plot(self, ax: Any = None) -> Any:
        """The agreement matrix as a heat map on a matplotlib axis (a new figure's when ``ax`` is
        None), which it returns."""
        from ._pairwise_plot import plot_agreement

        return plot_agreement(self, ax)

    def __repr__(self) -> str:
        return f"<Pairwise of {len(self.names)} splits of {self.records} records>"

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Pairwise):
            return NotImplemented
        return bool(
            (self.names, self.records, self._text) == (other.names, other.records, other._text)
            and np.array_equal(self.agreement, other.agreement, equal_nan=True)
            and np.array_equal(self.kappa, other.kappa, equal_nan=True)
        )

    __hash__ = None  # type: ignore[assignment]
