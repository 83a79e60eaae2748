"""splitident: how far do two splits of one compound list agree?

A split puts each record (compound) of a list into the training, invisible training, calibration
or validation set, or into none. ``compare`` reads two splits, as files in any form identity-cli
reads, as arrays of set markers or labels, or as index arrays (``from_indices``,
``from_splitter``), and gives the report's figures, the 5 x 5 table, Cohen's kappa and the Jaccard
index of each set; ``pairwise`` compares many at once. ``leakage`` finds the compounds of a split
that stand in two or more sets, and ``similarity`` how near its held-out compounds are to its
training compounds by fingerprint (``fingerprints`` and ``nearest`` do the steps of that search
for arrays of one's own), and ``activities`` what each set of a split measures. The C++ core is
the one the Identity programs use, so the figures are theirs to the last digit.

>>> import splitident
>>> c = splitident.compare(["+", "+", "*", "#"], ["+", "*", "*", "#"])
>>> c.agreement, c.records
(3, 4)
"""

from __future__ import annotations

from collections.abc import Callable, Iterable, Sequence
from typing import Any, NamedTuple

import numpy as np

from . import _core
from ._activities import (
    Activities,
    ActivityDuplicates,
    ColumnActivities,
    DisagreeingCompound,
    HeldOutShift,
    SetActivities,
)
from ._activity_function import ActivityKind, DecimalMark, activities
from ._comparison import CATEGORIES, Comparison, SetFigures
from ._fingerprints import fingerprints, nearest
from ._folds import MOST_MATCHED_FOLDS, FoldComparison, MatchedFolds, compare_folds
from ._index_rows import IndexLabelsWarning, from_indices
from ._labels import LabelMap, Labels
from ._leakage import Leakage, leakage_frame
from ._pairwise import Pairwise
from ._progress import Progress, ProgressArgument, progress_told
from ._similarity import HeldOutSummary, NearestPair, Similarity
from ._splits import (
    PathLike,
    Split,
    cache_arguments,
    check_aligned,
    compound_texts,
    display_name,
    file_name,
    file_reading,
    is_path,
    marker_bytes,
    materialised,
    series_name,
    skipped_records,
    skips_unreadable,
)
from ._splitters import Splitter, from_splitter
from ._types import CompoundIdentity, FiguresJson, LeakedCompound, Match, OnError

__version__: str = _core.__version__


__all__ = [
    "Activities",
    "ActivityDuplicates",
    "ActivityKind",
    "DecimalMark",
    "ColumnActivities",
    "DisagreeingCompound",
    "HeldOutShift",
    "SetActivities",
    "activities",
    "CATEGORIES",
    "Comparison",
    "CompoundIdentity",
    "FiguresJson",
    "HeldOutSummary",
    "IndexLabelsWarning",
    "LeakedCompound",
    "Leakage",
    "Labels",
    "Match",
    "NearestPair",
    "OnError",
    "Pairwise",
    "Progress",
    "SetFigures",
    "Similarity",
    "Split",
    "Splitter",
    "compare",
    "fingerprints",
    "from_indices",
    "from_splitter",
    "leakage",
    "leakage_frame",
    "nearest",
    "pairwise",
    "similarity",
    "FoldComparison",
    "MatchedFolds",
    "MOST_MATCHED_FOLDS",
    "compare_folds",
]


def _name(split: Any, unnamed: str) -> bytes:
    """A split's name in the results: a file's, a Split's own or a named Series', else `unnamed`."""
    if is_path(split):
        return file_name(split)
    name = split.name if isinstance(split, Split) else series_name(split)
    return (unnamed if name is None else name).encode("utf-8", "surrogateescape")


class _RunArguments(NamedTuple):
    """The keyword arguments every run by molecule shares, checked and as the core takes them."""

    mapping: LabelMap
    reading: _core.FileReading
    #: skip_unreadable, max_atoms, cache, cache_limit and progress, the last arguments of each run
    control: tuple[bool, int, bytes | None, str | None, Progress | None]


def _run_arguments(
    labels: Labels,
    label_column: str | int | None,
    compound_column: str | int | None,
    records: int | None,
    on_error: OnError,
    max_atoms: int,
    cache: PathLike | None,
    cache_limit: int | str | None,
    progress: ProgressArgument,
    compound_identity: str = "smiles",
) -> _RunArguments:
    mapping = LabelMap(labels)
    reading = file_reading(mapping, label_column, compound_column, records)
    skip = skips_unreadable(on_error)
    kept, kept_limit = cache_arguments(cache, cache_limit, compound_identity)
    return _RunArguments(mapping, reading, (skip, max_atoms, kept, kept_limit, progress_told(progress)))


def compare(
    split1: Any,
    split2: Any,
    *,
    match: Match = "position",
    compound_identity: CompoundIdentity = "text",
    labels: Labels = None,
    label_column: str | int | None = None,
    compound_column: str | int | None = None,
    records: int | None = None,
    compounds: tuple[Sequence[Any] | None, Sequence[Any] | None] | None = None,
    on_error: OnError = "raise",
    progress: ProgressArgument = None,
    max_atoms: int = _core.DEFAULT_MAX_ATOMS,
    cache: PathLike | None = None,
    cache_limit: int | str | None = None,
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
    - a :class:`Split`, such as :func:`from_indices` and :func:`from_splitter` build (a splitter's
      ``(train, test)`` index arrays themselves raise ``ValueError`` pointing there).

    An iterator (a generator, say) is read whole, as the list it yields.

    ``labels`` replaces the default label mapping, as ``identity-cli --labels`` does, as a text
    ``"fold1=training,fold2=validation"`` or a mapping ``{0: "training", 1: "validation"}``; a set
    is a marker or one of ``training``, ``invisible_training`` (``invisible``), ``calibration``,
    ``validation``, ``no_set`` (``none``). With ``labels=``, every value of an array is a label, one
    character long or not. A missing label (None, NaN) raises ``ValueError`` unless the mapping
    says where it goes: ``{None: "none"}`` (a mapping of only that keeps the default mapping).

    ``label_column`` and ``compound_column`` name a table's columns (a header's name, or a position
    from 0) where the header does not tell them, and ``records`` says how many records index lists
    (JSON, an index folder) stand for, as ``--label-column``, ``--compound-column`` and
    ``--records`` do.

    Two pandas Series are compared by position too, so their indexes must be equal; Series with
    different indexes raise ``ValueError`` (align them with ``reindex`` first). The report names a
    file split by its name, a Split and a named Series by theirs and any other array by ``split1``
    or ``split2``.

    ``match="compound"`` pairs the records of two splits by their compounds instead of their
    positions, as ``identity-cli --match=compound`` does; the figures are over the compounds both
    hold, and ``Comparison.unmatched`` lists the others. A file split's compounds are its own (a
    marker file's rest of the line, a table's compound column); an array split's are given in
    ``compounds=(compounds1, compounds2)``, one per record (SMILES from a DataFrame's column, say;
    ``None`` for a file split's). ``compound_identity`` says when two compounds are the same:
    ``"text"`` (the same bytes), ``"smiles"`` (the same canonical SMILES), ``"standard"`` (the same
    after standardisation), ``"scaffold"`` (the same Bemis-Murcko scaffold without stereo, as
    scaffold splitters compute it) or ``"generic-scaffold"`` (that scaffold with every atom carbon
    and every bond single); the last four need a build with RDKit. A molecule of more than
    ``max_atoms`` atoms other than hydrogen (1,000, as ``identity-cli``'s default ``--max-atoms``)
    is unreadable. A compound that stands twice in one split raises ``ValueError``, and so do
    splits that hold no compound in common (the message lists their compounds and says what to
    try). A SMILES that RDKit cannot read raises ``ValueError`` naming its
    record (from 1 in a file, as ``identity-cli`` counts, from 0 in an array), or with
    ``on_error="skip"`` leaves its record out, listed in ``Comparison.skipped``. A run by molecule
    stops at Ctrl-C (``KeyboardInterrupt``) within a fraction of a second, and calls
    ``progress(done, total)`` as it goes (the compounds keyed of all there are); without
    ``progress``, a tqdm bar appears after a second where tqdm can be imported and the call runs
    in a notebook or a terminal, and ``progress=False`` shows none.

    ``cache`` names a key cache, as ``identity-cli --cache`` does: an SQLite file, made readable by
    its owner only, that keeps each compound's key under a molecular identity, so that a later call
    (of any function, or of ``identity-cli``) over the same compounds takes it from there instead of
    asking RDKit again. A key of another RDKit version is made again; a file that is not an intact
    key cache, or that others may read or write, raises ``ValueError`` saying what to do. After the
    call, the entries used least lately are dropped once it holds more than ``cache_limit`` bytes
    (a number, or a text such as ``"500M"``; 1 GiB by default). Without ``cache`` nothing is kept.

    Raises ``FileNotFoundError``, ``PermissionError`` or another ``OSError`` (with the file's name)
    when a file cannot be read, and ``ValueError`` when a file or label does not hold a split, when
    a split holds no records or when the splits differ in length.
    """
    mapping, reading, control = _run_arguments(
        labels, label_column, compound_column, records, on_error, max_atoms, cache, cache_limit, progress,
        compound_identity,
    )
    if match == "compound":
        given = compounds if compounds is not None else (None, None)
        if (
            is_path(split1)
            and is_path(split2)
            and compound_identity == "text"
            and given[0] is None
            and given[1] is None
        ):
            return Comparison(_core.compare_compounds(file_name(split1), file_name(split2), reading, "text"))
        compared, skipped1, skipped2 = _core.compare_compound_run(
            _compound_split(split1, given[0], mapping, reading, "split1"),
            _compound_split(split2, given[1], mapping, reading, "split2"),
            reading,
            compound_identity,
            *control,
        )
        return Comparison(compared, {"split1": skipped_records(skipped1), "split2": skipped_records(skipped2)})
    if compounds is not None:
        raise ValueError("compounds= pairs records by their compounds: give match='compound' too")
    if match != "position":
        raise ValueError(f"match is 'position' or 'compound', not {match!r}")
    if compound_identity != "text":
        raise ValueError("compound_identity applies to match='compound' and to leakage")
    if is_path(split1) and is_path(split2):
        return Comparison(_core.compare_files(file_name(split1), file_name(split2), reading))
    check_aligned([split1, split2])
    return Comparison(
        _core.compare_markers(
            marker_bytes(split1, mapping, reading),
            marker_bytes(split2, mapping, reading),
            _name(split1, "split1"),
            _name(split2, "split2"),
        )
    )


def leakage(
    split: Any,
    sets: Any = None,
    *,
    compound_identity: CompoundIdentity = "text",
    labels: Labels = None,
    label_column: str | int | None = None,
    compound_column: str | int | None = None,
    records: int | None = None,
    on_error: OnError = "raise",
    progress: ProgressArgument = None,
    max_atoms: int = _core.DEFAULT_MAX_ATOMS,
    cache: PathLike | None = None,
    cache_limit: int | str | None = None,
) -> Leakage:
    """The compounds of one split that stand in two or more sets, as ``identity-cli --leakage``
    finds them (``compound_identity`` as in :func:`compare`; ``"scaffold"`` asks whether a scaffold
    split keeps scaffolds apart).

    ``split`` is a file split, or the compounds of a split held in memory (SMILES, say) with
    ``sets`` the set of each record, as :func:`compare` takes a split: ``leakage(df.smiles,
    df.split, compound_identity="scaffold")``. Returns a :class:`Leakage`. Records are numbered from
    0; records in no set join no set. The other keyword arguments are as in :func:`compare`.
    """
    mapping, reading, control = _run_arguments(
        labels, label_column, compound_column, records, on_error, max_atoms, cache, cache_limit, progress,
        compound_identity,
    )
    if is_path(split) and sets is None and compound_identity == "text":
        found = _core.leakage(file_name(split), reading, compound_identity)
        found["skipped"] = []
    else:
        held = _one_compound_split(split, sets, mapping, reading, "leakage")
        found = _core.leakage_run(held, reading, compound_identity, *control)
    return Leakage(found)


def _compound_split(
    split: Any,
    compounds: Sequence[Any] | None,
    mapping: LabelMap,
    reading: _core.FileReading,
    name: str,
    shown: str | None = None,
) -> _core.CompoundSplit:
    """A split of a run by compound as the extension takes it: a file's name, or (name, set markers,
    compounds) from a split held in memory and its compounds. `name` is the argument messages name,
    `shown` the name the run gives it (a Split's own, else `name`)."""
    if is_path(split):
        if compounds is not None:
            raise ValueError(f"{name} is a file, which holds its compounds: give None for its compounds")
        return file_name(split)
    if compounds is None:
        raise ValueError(f"{name} is held in memory: give its compounds, one per record, in compounds=")
    check_aligned([split, compounds])
    markers = marker_bytes(split, mapping, reading)
    texts = np.asarray(materialised(compounds), dtype=object)
    if texts.ndim != 1 or texts.size != markers.size:
        raise ValueError(f"{name}: {texts.size} compounds for its {markers.size} records")
    return (_name(split, name) if shown is None else shown.encode(), markers, compound_texts(texts, name))


def _one_compound_split(
    split: Any, sets: Any, mapping: LabelMap, reading: _core.FileReading, function: str
) -> _core.CompoundSplit:
    """The one split of `function`: a file split, or compounds held in memory with their sets, whose
    messages name the compounds, the argument they are about."""
    if is_path(split) and sets is None:
        return file_name(split)
    if sets is None:
        raise ValueError(f"{function} of compounds held in memory needs their sets: {function}(compounds, sets)")
    return _compound_split(sets, split, mapping, reading, "compounds", shown="compounds")


def similarity(
    split: Any,
    sets: Any = None,
    *,
    fingerprint_radius: int = _core.DEFAULT_FINGERPRINT_RADIUS,
    fingerprint_bits: int = _core.DEFAULT_FINGERPRINT_BITS,
    thresholds: Sequence[float] = _core.DEFAULT_SIMILARITY_THRESHOLDS,
    top: int = _core.DEFAULT_TOP,
    labels: Labels = None,
    label_column: str | int | None = None,
    compound_column: str | int | None = None,
    records: int | None = None,
    on_error: OnError = "raise",
    progress: ProgressArgument = None,
    max_atoms: int = _core.DEFAULT_MAX_ATOMS,
    cache: PathLike | None = None,
    cache_limit: int | str | None = None,
    threads: int | None = None,
    client: Any = None,
) -> Similarity:
    """How near each held-out compound (calibration and validation) of one split is to the training
    compounds (training and invisible training): the Tanimoto similarity of its Morgan fingerprint
    (RDKit's, of ``fingerprint_radius`` and ``fingerprint_bits``) to the nearest training compound's,
    found by an exact search. Records in no set are passed over.

    ``split`` is a file split that holds compounds, or the compounds of a split held in memory
    (SMILES, say) with ``sets`` the set of each record, as :func:`leakage` takes them:
    ``similarity(df.smiles, df.split)``. Returns a :class:`Similarity`, whose ``summary`` gives
    each held-out set's mean, quartiles and share at or above each of ``thresholds`` (similarities
    from 0 to 1, each once) and whose ``top`` lists the ``top`` pairs most alike. The radius is 0 to
    8 and the bits a multiple of 64 from 64 to 65536, as ``identity-cli`` takes them. A split without a training
    compound raises ``ValueError``. The compounds are fingerprinted and searched on every core, or on
    ``threads`` of them (a count from 1 up); the progress counts the compounds fingerprinted, then
    the held-out records searched, and Ctrl-C stops either phase. With ``client``, a Dask
    ``distributed.Client``, the held-out compounds' nearest training compounds are found as
    :func:`nearest` finds them with that client, and the findings are the same as without one. The
    other keyword arguments are as in :func:`compare`.
    """
    mapping, reading, control = _run_arguments(
        labels, label_column, compound_column, records, on_error, max_atoms, cache, cache_limit, progress
    )
    held = _one_compound_split(split, sets, mapping, reading, "similarity")
    found = _core.similarity_run(
        held, reading, fingerprint_radius, fingerprint_bits, thresholds, top, *control, threads, _client_search(client)
    )
    return Similarity(found)


def _client_search(client: Any) -> Callable[[Any, Any], Any] | None:
    """The search of `client`'s cluster, checked before anything is read; None without a client."""
    if client is None:
        return None
    from ._dask_search import checked_client, nearest_on_client

    checked_client(client)
    return lambda queries, references: nearest_on_client(client, queries, references)


def pairwise(
    splits: Iterable[Any],
    *,
    labels: Labels = None,
    label_column: str | int | None = None,
    records: int | None = None,
) -> Pairwise:
    """Compares every pair of equally long splits (each as :func:`compare` takes it), given in a
    list or any iterable, a generator too.

    Returns a :class:`Pairwise`: ``agreement[i, j]`` is the percentage of identical positions and
    ``kappa[i, j]`` Cohen's kappa (``nan`` when undefined) of split ``i`` against split ``j``, both
    NumPy arrays; ``to_frame("kappa")`` gives one as a labelled DataFrame.
    """
    if is_path(splits) or isinstance(splits, Split):
        raise TypeError("pairwise compares many splits: give them in a list, such as pairwise([split1, split2])")
    splits = list(splits)
    if not splits:
        raise ValueError("pairwise compares splits: give at least one")
    mapping = LabelMap(labels)
    reading = file_reading(mapping, label_column, None, records)
    check_aligned(splits)
    names = [_name(split, f"split{index + 1}") for index, split in enumerate(splits)]
    matrices = _core.pairwise_markers([marker_bytes(split, mapping, reading) for split in splits], names)
    return Pairwise(
        [display_name(name) for name in names],
        matrices["records"],
        matrices["agreement"],
        matrices["kappa"],
        (matrices["text"], matrices["json"], matrices["svg"]),
    )
