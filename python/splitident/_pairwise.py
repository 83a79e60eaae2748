"""Every pair of many splits compared: agreement and kappa matrices."""

from __future__ import annotations

from typing import Any, Literal

import numpy as np
import numpy.typing as npt

from ._frames import frame


class Pairwise:
    """``names``, ``records`` and the matrices ``agreement`` (``[i, j]``: the percentage of identical
    positions of split ``i`` against split ``j``) and ``kappa`` (Cohen's kappa, ``nan`` when
    undefined), NumPy arrays; ``result["agreement"]`` reads them too."""

    def __init__(
        self, names: list[str], records: int, agreement: npt.NDArray[np.float64], kappa: npt.NDArray[np.float64]
    ) -> None:
        self.names = names
        self.records = records
        self.agreement = agreement
        self.kappa = kappa

    def __getitem__(self, field: Literal["names", "records", "agreement", "kappa"]) -> Any:
        if field not in ("names", "records", "agreement", "kappa"):
            raise KeyError(field)
        return getattr(self, field)

    def frame(self, matrix: Literal["agreement", "kappa"] = "agreement") -> Any:
        """A matrix as a pandas DataFrame labelled with the splits' names."""
        values = self[matrix]
        return frame(values, index=self.names, columns=self.names)

    def __repr__(self) -> str:
        return f"<Pairwise of {len(self.names)} splits of {self.records} records>"
