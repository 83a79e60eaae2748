"""pandas DataFrames of the results, for those who have pandas: the module works without it."""

from __future__ import annotations

from typing import Any


def frame(data: Any, *, index: list[str] | None, columns: list[str]) -> Any:
    """A labelled DataFrame; ImportError with what to install when pandas is absent."""
    try:
        import pandas
    except ImportError:
        raise ImportError("DataFrames need pandas (Debian: apt-get install python3-pandas)") from None
    return pandas.DataFrame(data, index=index, columns=columns)


def nan_for_none(value: float | None) -> float:
    """A figure as a DataFrame holds it: NaN where there is none."""
    return float("nan") if value is None else value
