"""splitident: how far do two splits of one compound list agree?

A split puts each record (compound) of a list into the training, invisible training, calibration
or validation set, or into none. ``compare`` reads two splits, as files in any form identity-cli
reads or as arrays of set markers, and gives the report's figures, the 5 x 5 table, Cohen's kappa
and the Jaccard index of each set; ``pairwise`` compares many at once. The C++ core is the one the
Identity programs use, so the figures are theirs to the last digit.

>>> import splitident
>>> c = splitident.compare(["+", "+", "*", "#"], ["+", "*", "*", "#"])
>>> c.agreement, c.records
(3, 4)
"""

from __future__ import annotations

from typing import Any, Dict, Sequence

import numpy as np

from . import _core
from ._comparison import CATEGORIES, Comparison, SetFigures
from ._splits import Split, display_name, file_name, is_path, marker_bytes

__all__ = ["CATEGORIES", "Comparison", "SetFigures", "Split", "compare", "pairwise"]


def _name(split: Any, position: int) -> bytes:
    if is_path(split):
        return file_name(split)
    if isinstance(split, Split):
        return split.name.encode("utf-8", "surrogateescape")
    return f"split{position}".encode()


def compare(split1: Any, split2: Any) -> Comparison:
    """Compares two splits of one list position by position.

    A split is a file name (``str``, ``bytes`` or ``os.PathLike``), a :class:`Split`, or a sequence
    or array of one set marker per record: ``"+"`` training, ``"-"`` invisible training, ``"#"``
    calibration, ``"*"`` validation, anything else no set (one-byte ``uint8``/``S1`` arrays are
    read without a copy). The report names a file split by its name and an array by ``split1`` or
    ``split2``.

    Raises ``FileNotFoundError``, ``PermissionError`` or another ``OSError`` (with the file's name)
    when a file cannot be read, and ``ValueError`` when the splits differ in length.
    """
    if is_path(split1) and is_path(split2):
        return Comparison(_core.compare_files(file_name(split1), file_name(split2)))
    return Comparison(
        _core.compare_markers(marker_bytes(split1), marker_bytes(split2), _name(split1, 1), _name(split2, 2))
    )


def pairwise(splits: Sequence[Any]) -> Dict[str, Any]:
    """Compares every pair of equally long splits.

    Returns ``{"names": [...], "records": N, "agreement": A, "kappa": K}``: ``A[i, j]`` is the
    percentage of identical positions and ``K[i, j]`` Cohen's kappa (``nan`` when undefined) of
    split ``i`` against split ``j``, both NumPy arrays.
    """
    names = [_name(split, index + 1) for index, split in enumerate(splits)]
    matrices = _core.pairwise_markers([marker_bytes(split) for split in splits], names)
    return {"names": [display_name(name) for name in names], **matrices}
