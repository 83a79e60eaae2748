"""An activity column's sets on a matplotlib axis: boxes of numbers, bars of class shares."""

from __future__ import annotations

from typing import TYPE_CHECKING, Any

import numpy as np

from ._plot import count_text, pyplot

if TYPE_CHECKING:
    from ._activities import ColumnActivities


def plot_column(column: ColumnActivities, ax: Any) -> Any:
    plt = pyplot()
    if ax is None:
        _, ax = plt.subplots(figsize=(6, 4))
    names = [f"{name}\n{count_text(figures.values, 'value')}" for name, figures in column.sets.items()]
    if column.kind == "numbers":
        # The figures the core computed, drawn as they are: no values are held to recompute them from.
        boxes = [
            {"label": label, "med": f.median, "q1": f.q1, "q3": f.q3, "whislo": f.minimum, "whishi": f.maximum}
            for label, f in zip(names, column.sets.values())
            if f.values
        ]
        ax.bxp(boxes, showfliers=False)
        ax.set_ylabel(column.name)
    else:
        bottoms = np.zeros(len(names))
        for name in column.classes:
            shares = np.array([figures.class_shares.get(name) or 0.0 for figures in column.sets.values()])
            ax.bar(names, shares, bottom=bottoms, label=name)
            bottoms += shares
        ax.set_ylim(0, 1)
        ax.set_ylabel(f"share of {column.name}")
        ax.legend(loc="upper right", fontsize="small")
    ax.set_title(column.name, fontsize="medium")
    return ax
