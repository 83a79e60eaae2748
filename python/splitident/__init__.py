"""splitident: how far do two splits of one compound list agree?

A split puts each record (compound) of a list into the training, invisible training, calibration
or validation set, or into none. ``compare`` reads two splits, as files in any form identity-cli
reads, as arrays of set markers or labels, or as index arrays (``from_indices``,
``from_splitter``), and gives the report's figures, the 5 x 5 table, Cohen's kappa and the Jaccard
index of each set; ``pairwise`` compares many at once. The C++ core is the one the Identity
programs use, so the figures are theirs to the last digit.

>>> import splitident
>>> c = splitident.compare(["+", "+", "*", "#"], ["+", "*", "*", "#"])
>>> c.agreement, c.records
(3, 4)
"""

from __future__ import annotations

from typing import Any

from . import _core
from ._comparison import CATEGORIES, Comparison, SetFigures
from ._labels import LabelMap, Labels
from ._pairwise import Pairwise
from ._splits import PathLike, Split, check_aligned, display_name, file_name, from_indices, is_path, marker_bytes
from ._splitters import Splitter, from_splitter
from ._types import CompoundIdentity, FiguresJson, LeakedCompound, Leakage, Match, OnError

__version__: str = _core.__version__

__all__ = [
    "CATEGORIES",
    "Comparison",
    "CompoundIdentity",
    "FiguresJson",
    "LeakedCompound",
    "Leakage",
    "Labels",
    "Match",
    "OnError",
    "Pairwise",
    "SetFigures",
    "Split",
    "Splitter",
    "compare",
    "from_indices",
    "from_splitter",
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
    match: Match = "position",
    compound_identity: CompoundIdentity = "text",
    labels: Labels = None,
) -> Comparison:
    """Compares two splits of one list position by position.

    A split is one of:

    - a file name (``str``, ``bytes`` or ``os.PathLike``) in any form ``identity-cli`` reads: a
      marker file, a CSV/TSV table with a set-label column (``.csv``, ``.tsv``, gzip too), JSON index
      lists (``.json``, ``.json:K``) or a folder of index files;
    - a sequence, array or pandas Series of one set marker per record: ``"+"`` training, ``"-"``
      invisible training, ``"#"`` calibration, ``"*"`` validation, any other character no set
      (one-byte ``uint8``/``S1`` arrays are read without a copy); a split that holds no set marker
      at all raises ``ValueError``: its values are labels, to be mapped with ``labels=``;
    - a sequence, array or Series of set labels: ``"train"``, ``"val"``, ``"test"`` and the others
      of the command line's default mapping, ignoring case; an empty label is in no set;
    - with ``labels=``, any array of labels: texts, fold numbers, ``bool`` masks, Categoricals;
    - a :class:`Split`, such as :func:`from_indices` and :func:`from_splitter` build.

    ``labels`` replaces the default label mapping, as ``identity-cli --labels`` does, as a text
    ``"fold1=training,fold2=validation"`` or a mapping ``{0: "training", 1: "validation"}``; a set
    is a marker or one of ``training``, ``invisible_training`` (``invisible``), ``calibration``,
    ``validation``, ``no_set`` (``none``). With ``labels=``, every value of an array is a label, one
    character long or not. A missing label (None, NaN) raises ``ValueError`` unless the mapping
    says where it goes: ``{None: "none"}`` (a mapping of only that keeps the default mapping).

    Two pandas Series are compared by position too, so their indexes must be equal; Series with
    different indexes raise ``ValueError`` (align them with ``reindex`` first). The report names a
    file split by its name and an array by ``split1`` or ``split2``.

    ``match="compound"`` pairs the records of two file splits by their compounds (a marker file's
    rest of the line, a table's compound column) instead of their positions, as
    ``identity-cli --match=compound`` does; the figures are over the compounds both hold, and
    ``Comparison.unmatched`` lists the others. ``compound_identity`` says when two compounds are the
    same: ``"text"`` (the same bytes), ``"smiles"`` (the same canonical SMILES), ``"standard"`` (the
    same after standardisation) or ``"scaffold"`` (the same Bemis-Murcko scaffold); the last three
    need a build with RDKit. A compound that stands twice in one split raises ``ValueError``.

    Raises ``FileNotFoundError``, ``PermissionError`` or another ``OSError`` (with the file's name)
    when a file cannot be read, and ``ValueError`` when a file or label does not hold a split, when
    a split holds no records or when the splits differ in length.
    """
    mapping = LabelMap(labels)
    if match == "compound":
        if not (is_path(split1) and is_path(split2)):
            raise ValueError("match='compound' pairs file splits: arrays of markers name no compounds")
        compared = _core.compare_compounds(file_name(split1), file_name(split2), mapping.text, compound_identity)
        return Comparison(compared)
    if match != "position":
        raise ValueError(f"match is 'position' or 'compound', not {match!r}")
    if compound_identity != "text":
        raise ValueError("compound_identity applies to match='compound' and to leakage")
    if is_path(split1) and is_path(split2):
        return Comparison(_core.compare_files(file_name(split1), file_name(split2), mapping.text))
    check_aligned([split1, split2])
    return Comparison(
        _core.compare_markers(
            marker_bytes(split1, mapping), marker_bytes(split2, mapping), _name(split1, 1), _name(split2, 2)
        )
    )


def leakage(split: PathLike, *, compound_identity: CompoundIdentity = "text", labels: Labels = None) -> Leakage:
    """The compounds of one file split that stand in two or more sets, as ``identity-cli --leakage``
    finds them (``compound_identity`` as in :func:`compare`; ``"scaffold"`` asks whether a scaffold
    split keeps scaffolds apart). Records are numbered from 0; records in no set join no set.
    """
    found = _core.leakage(file_name(split), LabelMap(labels).text, compound_identity)
    return {
        "records": found["records"],
        "compounds": found["compounds"],
        "in_several_sets": [
            LeakedCompound(compound.decode("utf-8", "surrogateescape"), [(record - 1, name) for record, name in records])
            for compound, records in found["in_several_sets"]
        ],
        "repeated_within_one_set": found["repeated_within_one_set"],
        "skipped": [],
    }


def pairwise(splits: list[Any], *, labels: Labels = None) -> Pairwise:
    """Compares every pair of equally long splits (each as :func:`compare` takes it).

    Returns a :class:`Pairwise`: ``agreement[i, j]`` is the percentage of identical positions and
    ``kappa[i, j]`` Cohen's kappa (``nan`` when undefined) of split ``i`` against split ``j``, both
    NumPy arrays; ``frame("kappa")`` gives one as a labelled DataFrame.
    """
    mapping = LabelMap(labels)
    check_aligned(list(splits))
    names = [_name(split, index + 1) for index, split in enumerate(splits)]
    matrices = _core.pairwise_markers([marker_bytes(split, mapping) for split in splits], names)
    return Pairwise([display_name(name) for name in names], matrices["records"], matrices["agreement"], matrices["kappa"])
