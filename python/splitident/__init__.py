"""splitident: how far do two splits of one compound list agree?

A split puts each record (compound) of a list into the training, invisible training, calibration
or validation set, or into none. ``compare`` reads two splits, as files in any form identity-cli
reads, as arrays of set markers or labels, or as index arrays (``from_indices``), and gives the report's figures, the 5 x 5 table, Cohen's kappa
and the Jaccard index of each set; ``pairwise`` compares many at once. The C++ core is the one the
Identity programs use, so the figures are theirs to the last digit.

>>> import splitident
>>> c = splitident.compare(["+", "+", "*", "#"], ["+", "*", "*", "#"])
>>> c.agreement, c.records
(3, 4)
"""

from __future__ import annotations

from typing import Any, Dict, List, NamedTuple, Optional, Sequence, Tuple

import numpy as np

from . import _core
from ._comparison import CATEGORIES, Comparison, SetFigures
from ._splits import PathLike, Split, check_labels, display_name, file_name, from_indices, is_path, marker_bytes

__all__ = [
    "CATEGORIES",
    "Comparison",
    "LeakedCompound",
    "SetFigures",
    "Split",
    "compare",
    "from_indices",
    "leakage",
    "pairwise",
]


def _name(split: Any, position: int) -> bytes:
    if is_path(split):
        return file_name(split)
    if isinstance(split, Split):
        return split.name.encode("utf-8", "surrogateescape")
    return f"split{position}".encode()


def compare(
    split1: Any,
    split2: Any,
    *,
    match: str = "position",
    compound_identity: str = "text",
    labels: Optional[str] = None,
) -> Comparison:
    """Compares two splits of one list position by position.

    A split is one of:

    - a file name (``str``, ``bytes`` or ``os.PathLike``) in any form ``identity-cli`` reads: a
      marker file, a CSV/TSV table with a set-label column (``.csv``, ``.tsv``, gzip too), JSON index
      lists (``.json``, ``.json:K``) or a folder of index files;
    - a sequence or array of one set marker per record: ``"+"`` training, ``"-"`` invisible
      training, ``"#"`` calibration, ``"*"`` validation, any other character no set (one-byte
      ``uint8``/``S1`` arrays are read without a copy);
    - a sequence or array of set labels: ``"train"``, ``"val"``, ``"test"`` and the others of the
      command line's default mapping, ignoring case; an empty label is in no set;
    - a :class:`Split`, such as :func:`from_indices` builds from index arrays.

    ``labels`` replaces the default label mapping, as ``identity-cli --labels`` does:
    ``"fold1=training,fold2=validation"``. The report names a file split by its name and an array
    by ``split1`` or ``split2``.

    ``match="compound"`` pairs the records of two file splits by their compounds (a marker file's
    rest of the line, a table's compound column) instead of their positions, as
    ``identity-cli --match=compound`` does; the figures are over the compounds both hold, and
    ``Comparison.unmatched`` lists the others. ``compound_identity`` says when two compounds are the
    same: ``"text"`` (the same bytes), ``"smiles"`` (the same canonical SMILES), ``"standard"`` (the
    same after standardisation), ``"scaffold"`` (the same Bemis-Murcko scaffold without stereo, as
    scaffold splitters compute it) or ``"generic-scaffold"`` (that scaffold with every atom carbon
    and every bond single); the last four need a build with RDKit. A molecule of more than 1,000
    atoms other than hydrogen is unreadable, as with ``identity-cli``'s default ``--max-atoms``. A
    compound that stands twice in one split raises ``ValueError``, and so do splits that hold no
    compound in common (the message lists their compounds and says what to try).

    Raises ``FileNotFoundError``, ``PermissionError`` or another ``OSError`` (with the file's name)
    when a file cannot be read, and ``ValueError`` when a file or label does not hold a split or
    when the splits differ in length.
    """
    check_labels(labels)
    if match == "compound":
        if not (is_path(split1) and is_path(split2)):
            raise ValueError("match='compound' pairs file splits: arrays of markers name no compounds")
        compared = _core.compare_compounds(file_name(split1), file_name(split2), labels, compound_identity)
        return Comparison(compared)
    if match != "position":
        raise ValueError(f"match is 'position' or 'compound', not {match!r}")
    if compound_identity != "text":
        raise ValueError("compound_identity applies to match='compound' and to leakage")
    if is_path(split1) and is_path(split2):
        return Comparison(_core.compare_files(file_name(split1), file_name(split2), labels))
    return Comparison(
        _core.compare_markers(
            marker_bytes(split1, labels), marker_bytes(split2, labels), _name(split1, 1), _name(split2, 2)
        )
    )


class LeakedCompound(NamedTuple):
    """A compound that stands in two or more sets of one split, with each of its records and set."""

    compound: str
    records: List[Tuple[int, str]]  #: (record number from 1, set name)


def leakage(split: PathLike, *, compound_identity: str = "text", labels: Optional[str] = None) -> Dict[str, Any]:
    """The compounds of one file split that stand in two or more sets, as ``identity-cli --leakage``
    finds them (``compound_identity`` as in :func:`compare`; ``"scaffold"`` asks whether a scaffold
    split keeps scaffolds apart).

    Returns ``{"records": N, "compounds": distinct compounds, "in_several_sets": [LeakedCompound, ...],
    "repeated_within_one_set": compounds repeated within one set only}``; records in no set join no set.
    """
    check_labels(labels)
    found = _core.leakage(file_name(split), labels, compound_identity)
    found["in_several_sets"] = [
        LeakedCompound(compound.decode("utf-8", "surrogateescape"), records)
        for compound, records in found["in_several_sets"]
    ]
    return found


def pairwise(splits: Sequence[Any], *, labels: Optional[str] = None) -> Dict[str, Any]:
    """Compares every pair of equally long splits.

    Returns ``{"names": [...], "records": N, "agreement": A, "kappa": K}``: ``A[i, j]`` is the
    percentage of identical positions and ``K[i, j]`` Cohen's kappa (``nan`` when undefined) of
    split ``i`` against split ``j``, both NumPy arrays.
    """
    check_labels(labels)
    names = [_name(split, index + 1) for index, split in enumerate(splits)]
    matrices = _core.pairwise_markers([marker_bytes(split, labels) for split in splits], names)
    return {"names": [display_name(name) for name in names], **matrices}
