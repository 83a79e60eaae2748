"""The table as a heat map on a matplotlib axis, for those who have matplotlib: the module works without it."""

from __future__ import annotations

from typing import TYPE_CHECKING, Any

import numpy as np

if TYPE_CHECKING:
    from ._comparison import Comparison

# Names longer than this are shortened in the picture's title, which must fit above five columns.
_LONGEST_NAME = 32
_COLOURS = ("count", "row share")


def short_name(name: str) -> str:
    return name if len(name) <= _LONGEST_NAME else "…" + name[-(_LONGEST_NAME - 1) :]


def pyplot() -> Any:
    """matplotlib.pyplot; ImportError with what to install when matplotlib is absent."""
    try:
        import matplotlib.pyplot as plt
    except ImportError:
        raise ImportError("plots need matplotlib (Debian: apt-get install python3-matplotlib)") from None
    return plt


def count_text(count: int, what: str) -> str:
    return f"{count:,} {what}" + ("" if count == 1 else "s")


def plot_table(comparison: Comparison, ax: Any, *, hide_unused: bool, colour: str) -> Any:
    if colour not in _COLOURS:
        raise ValueError(f"colour is {' or '.join(map(repr, _COLOURS))}, not {colour!r}")
    try:
        import matplotlib.pyplot as plt
    except ImportError:
        return comparison.svg()
    from ._comparison import CATEGORIES

    table = comparison.table
    shown = np.arange(len(CATEGORIES))
    if hide_unused:
        shown = np.flatnonzero(table.sum(axis=0) + table.sum(axis=1)) if table.any() else shown
    cells = table[np.ix_(shown, shown)]
    if colour == "row share":
        totals = cells.sum(axis=1, keepdims=True)
        shades = np.divide(cells, totals, out=np.zeros(cells.shape), where=totals > 0)
    else:
        shades = cells.astype(float)
    if ax is None:
        _, ax = plt.subplots(figsize=(1.2 * len(shown) + 2, 1.0 * len(shown) + 1.5))
    ax.imshow(shades, cmap="Blues", vmin=0)
    names = [CATEGORIES[category].replace("_", " ") for category in shown]
    ax.set_xticks(range(len(shown)), names, rotation=30, ha="right")
    ax.set_yticks(range(len(shown)), names)
    first, second = map(short_name, comparison.names)
    ax.set_ylabel(first)
    ax.set_xlabel(second)
    ax.set_title(
        f"{count_text(comparison.records, 'record')}, {comparison.agreement:,} identical, kappa {comparison.kappa:.3f}"
    )
    strongest = shades.max() if shades.size else 0
    for (row, column), count in np.ndenumerate(cells):
        dark = strongest > 0 and shades[row, column] > strongest / 2
        ax.text(column, row, f"{count:,}", ha="center", va="center", color="white" if dark else "black")
    return ax
