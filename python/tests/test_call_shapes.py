"""What users pass where another shape belongs: read as meant, warned of, or refused naming what to call."""

import ast
import importlib.util
import re
import warnings

import numpy as np
import pytest

import splitident
from splitident import _core

needs_pandas = pytest.mark.skipif(importlib.util.find_spec("pandas") is None, reason="pandas is not installed")
needs_molecules = pytest.mark.skipif(not _core.molecules_available(), reason="this build has no RDKit")

TRAIN, TEST = np.array([0, 1, 2, 3]), np.array([4, 5])


def two_splits():
    return [splitident.Split(np.frombuffer(markers, np.uint8), name) for markers, name in [(b"++**", "a"), (b"+*+*", "b")]]


def shuffled_frame():
    """Six records with their set labels, shuffled as df.sample(frac=1) leaves them: labels 5, 2, 0, 3, 1, 4."""
    import pandas

    frame = pandas.DataFrame({"split": ["train", "train", "test", "train", "test", "train"]})
    return frame.iloc[[5, 2, 0, 3, 1, 4]]


# (call, what it gives, what it must give); iterables are read whole, once.
READ_AS_MEANT = [
    pytest.param(
        lambda: splitident.pairwise(split for split in two_splits()).agreement.tolist(),
        lambda: splitident.pairwise(two_splits()).agreement.tolist(),
        id="pairwise of a generator",
    ),
    pytest.param(
        lambda: splitident.compare(iter("++**"), list("+*+*")).table.tolist(),
        lambda: splitident.compare(*two_splits()).table.tolist(),
        id="a split as an iterator",
    ),
    pytest.param(
        lambda: splitident.compare(
            list("+*"), list("+*"), match="compound", compounds=(map(str, "CN"), ["C", "N"])
        ).agreement,
        lambda: 2,
        id="compounds as an iterator",
    ),
    pytest.param(
        lambda: splitident.compare(np.array([True, False, True]), list("*+*"), labels={0: "training", 1: "validation"}),
        lambda: splitident.compare(list("*+*"), list("*+*")),
        id="a mask mapped by 0 and 1",
    ),
]


@pytest.mark.parametrize("call, expected", READ_AS_MEANT)
def test_each_is_read_as_meant(call, expected):
    assert call() == expected()


REFUSED = [
    pytest.param(
        lambda: splitident.from_splitter(zip(TRAIN, TEST), n=6),
        TypeError,
        r"pair 1 holds single numbers, \(0, 4\): .*from_indices\(n, train=train, test=test\)$",
        id="zip of one split's arrays",
    ),
    pytest.param(  # what train_test_split(np.arange(4), test_size=2) returns: [train, test]
        lambda: splitident.from_splitter([np.array([3, 0]), np.array([2, 1])], n=4),
        TypeError,
        r"pair 1 holds single numbers, array\(\[3, 0\]\): .*from_indices\(",
        id="train_test_split of two and two",
    ),
    pytest.param(  # train_test_split(np.arange(6), test_size=2)
        lambda: splitident.from_splitter([np.array([4, 0, 3, 5]), np.array([1, 2])], n=6),
        TypeError,
        r"pair 1 holds 4 items, array\(\[4, 0, 3, 5\]\): .*from_indices\(",
        id="train_test_split of four and two",
    ),
    pytest.param(
        lambda: splitident.from_indices(6, train=3), TypeError, r"^train: .* not the single int 3$", id="scalar row"
    ),
    pytest.param(
        lambda: splitident.compare((TRAIN, TEST), (TEST, TRAIN)),
        ValueError,
        r"not a tuple of 2 sequences: .*from_indices\(n, train=train, test=test\)$",
        id="tuple of index arrays",
    ),
    pytest.param(  # arrays of one length, which NumPy would take for a 2-D array
        lambda: splitident.pairwise([[TEST, TEST + 1], [TEST, TEST - 1]]),
        ValueError,
        r"not a list of 2 sequences: .*from_indices\(",
        id="lists of equally long index arrays",
    ),
    pytest.param(
        lambda: splitident.pairwise("split1.txt"), TypeError, r"give them in a list", id="pairwise of one file"
    ),
    pytest.param(
        lambda: splitident.leakage(["CCO"], ["+"], cache="-", compound_identity="smiles"),
        ValueError,
        r"^'-' is standard input to identity-cli, which splitident does not read",
        id="'-' as any file",
    ),
]


@pytest.mark.parametrize("call, error, message", REFUSED)
def test_each_is_refused_saying_what_to_call(call, error, message):
    with pytest.raises(error, match=message):
        call()


def test_the_advice_for_a_mask_reads_it():
    mask = np.array([True, False, False])
    with pytest.raises(ValueError, match="bool values are no set markers") as raised:
        splitident.compare(mask, mask)
    advice = re.search(r"labels=(\{.*\})", str(raised.value))
    assert advice, str(raised.value)
    followed = splitident.compare(mask, list("+**"), labels=ast.literal_eval(advice.group(1)))
    assert followed == splitident.compare(list("*++"), list("+**"))


def labels_of_the_test_rows(frame):
    return frame.index[frame.split == "test"]


# (rows given as test=, whether they warn); every one is read as positions.
INDEX_ROWS = [
    pytest.param(lambda frame: labels_of_the_test_rows(frame), True, id="Index of a shuffled frame"),
    pytest.param(lambda frame: labels_of_the_test_rows(frame.sort_index()), True, id="Index of a filtered frame"),
    pytest.param(lambda frame: labels_of_the_test_rows(frame).to_series(), True, id="Series of labels"),
    pytest.param(lambda frame: labels_of_the_test_rows(frame).to_numpy(), False, id="to_numpy"),
    pytest.param(lambda frame: np.flatnonzero(frame.split == "test"), False, id="positions"),
    pytest.param(lambda frame: frame.split == "test", False, id="mask Series"),
    pytest.param(lambda frame: frame.reset_index(drop=True).index[2:4], False, id="RangeIndex"),
    pytest.param(lambda frame: frame.index[frame.split == "val"], False, id="empty Index"),
]


@needs_pandas
@pytest.mark.parametrize("make_rows, warns", INDEX_ROWS)
def test_index_labels_given_as_rows_are_warned_of(make_rows, warns):
    rows = make_rows(shuffled_frame())
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        split = splitident.from_indices(6, test=rows)
    assert [warning.category for warning in caught] == ([splitident.IndexLabelsWarning] if warns else [])
    if warns:
        assert caught[0].filename == __file__, "the warning points at the call"
        assert "test=np.flatnonzero(mask)" in str(caught[0].message)
    positions = np.asarray(rows)
    expected = np.flatnonzero(positions) if positions.dtype == bool else positions
    assert np.flatnonzero(split.markers == ord("*")).tolist() == sorted(expected.tolist())


@needs_molecules
@needs_pandas
@pytest.mark.parametrize(
    "run",
    [
        pytest.param(lambda smiles, sets: splitident.leakage(smiles, sets, compound_identity="smiles"), id="leakage"),
        pytest.param(splitident.similarity, id="similarity"),
    ],
)
def test_an_unreadable_smiles_of_a_frame_names_the_compounds(run):
    import pandas

    frame = pandas.DataFrame({"smiles": ["CCO", "C1CC", "CCN"], "split": ["train", "test", "test"]})
    with pytest.raises(ValueError, match=r'^compounds: record 1: RDKit cannot read the SMILES "C1CC"$'):
        run(frame.smiles, frame.split)
