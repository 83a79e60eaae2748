"""pandas DataFrames of the results, for those who have pandas: the module works without it."""

from __future__ import annotations

from typing import Any

from ._types import Leakage


def frame(data: Any, *, index: list[str] | None, columns: list[str]) -> Any:
    """A labelled DataFrame; ImportError with what to install when pandas is absent."""
    try:
        import pandas
    except ImportError:
        raise ImportError("DataFrames need pandas (Debian: apt-get install python3-pandas)") from None
    return pandas.DataFrame(data, index=index, columns=columns)


def leakage_frame(found: Leakage) -> Any:
    """What :func:`splitident.leakage` found as a pandas DataFrame: one row for each record of a
    compound in two or more sets, with the compound, its record (from 0) and its set."""
    rows = [(leaked.compound, record, name) for leaked in found["in_several_sets"] for record, name in leaked.records]
    return frame(rows, index=None, columns=["compound", "record", "set"])
