"""The agreement of every pair of splits as a heat map on a matplotlib axis."""

from __future__ import annotations

from typing import TYPE_CHECKING, Any

import numpy as np

from ._plot import pyplot, short_name

if TYPE_CHECKING:
    from ._pairwise import Pairwise


def plot_agreement(found: Pairwise, ax: Any) -> Any:
    plt = pyplot()
    count = len(found.names)
    if ax is None:
        _, ax = plt.subplots(figsize=(0.9 * count + 2.5, 0.8 * count + 1.5))
    ax.imshow(found.agreement, cmap="Blues", vmin=0, vmax=100)
    names = [short_name(name) for name in found.names]
    ax.set_xticks(range(count), names, rotation=30, ha="right")
    ax.set_yticks(range(count), names)
    ax.set_title(f"agreement (%) of {found.records:,} records")
    for (row, column), percent in np.ndenumerate(found.agreement):
        text = "n/a" if np.isnan(percent) else f"{percent:.1f}"
        ax.text(column, row, text, ha="center", va="center", color="white" if percent > 50 else "black")
    return ax
