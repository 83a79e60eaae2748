"""The held-out similarities as curves on a matplotlib axis, for those who have matplotlib: the module works without it."""

from __future__ import annotations

import io
from typing import TYPE_CHECKING, Any

import numpy as np

from ._comparison import CATEGORIES
from ._plot import count_text, pyplot

if TYPE_CHECKING:
    from ._similarity import Similarity

def plot_similarity(found: Similarity, ax: Any) -> Any:
    plt = pyplot()
    if ax is None:
        _, ax = plt.subplots(figsize=(6, 4))
    _draw(found, ax)
    return ax


def similarity_png(found: Similarity) -> bytes | None:
    """The picture as PNG, drawn on a figure of its own so that a notebook shows it once; None
    without matplotlib."""
    try:
        from matplotlib.figure import Figure
    except ImportError:
        return None
    figure = Figure(figsize=(6, 4), dpi=100)
    _draw(found, figure.subplots())
    figure.tight_layout()
    picture = io.BytesIO()
    figure.savefig(picture, format="png")
    return picture.getvalue()


def _draw(found: Similarity, ax: Any) -> None:
    # A step at each compound's similarity: at x, the share of the set's compounds at or above x.
    # Only held-out compounds are searched: the other categories have none and draw nothing.
    for name in CATEGORIES:
        values = np.sort(found.similarity[found.sets == name])
        if values.size:
            shares = 1 - np.arange(values.size) / values.size
            label = f"{name} ({count_text(values.size, 'compound')})"
            ax.step(np.r_[0.0, values, 1.0], np.r_[1.0, shares, 0.0], where="pre", label=label)
    for threshold in found.thresholds:
        ax.axvline(threshold, color="grey", linestyle=":", linewidth=1)
    ax.set_xlim(0, 1)
    ax.set_ylim(0, 1.02)
    ax.set_xlabel("Tanimoto similarity to the nearest training compound")
    ax.set_ylabel("share at or above")
    ax.set_title(found.fingerprint, fontsize="medium")
    if found.similarity.size:
        ax.legend(loc="lower left")
