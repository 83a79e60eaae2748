"""Every kind of input a NumPy or pandas user holds: each gives the split it stands for, or the named error."""

import importlib.util
import math

import numpy as np
import pytest

import splitident

needs_pandas = pytest.mark.skipif(importlib.util.find_spec("pandas") is None, reason="pandas is not installed")


def series(values, **options):
    import pandas

    return pandas.Series(values, **options)


def categorical(values):
    import pandas

    return pandas.Series(pandas.Categorical(values))


FOLDS = {0: "training", 1: "validation"}

# (split 1, split 2, labels=, the markers each stands for); inputs are made when the case runs.
READ_RIGHT = [
    pytest.param(lambda: (["+", "-", "#", "*", "."], list("+-#*x")), None, "+-#*.", "+-#*x", id="marker list"),
    pytest.param(lambda: (["0", "1"], ["1", "1"]), "0=training,1=validation", "+*", "**", id="one-character labels"),
    pytest.param(lambda: (["0", "1"], np.array([1, 1])), {"0": "training", 1: "validation"}, "+*", "**", id="mapping"),
    pytest.param(lambda: (np.array([0, 1, 1, 0], np.uint8), [1, 1, 1, 1]), FOLDS, "+**+", "****", id="uint8 folds"),
    pytest.param(
        lambda: (np.array([0, 1, 2]), np.array([2, 1, 0], np.int32)),
        {0: "training", 1: "calibration", 2: "validation"},
        "+#*",
        "*#+",
        id="int folds",
    ),
    pytest.param(lambda: (np.array([-3, 7]), [7, 7]), {-3: "training", 7: "validation"}, "+*", "**", id="negative ids"),
    pytest.param(
        lambda: (np.array([True, False]), [False, False]),
        {True: "validation", False: "training"},
        "*+",
        "++",
        id="bool mask",
    ),
    pytest.param(lambda: (np.array([0.0, 1.0]), [1, 0]), FOLDS, "+*", "*+", id="whole floats"),
    pytest.param(
        lambda: (list("abcd"), list("dcba")),
        {"a": "invisible_training", "b": "no_set", "c": "invisible", "d": "none"},
        "-.-.",
        ".-.-",
        id="result set names",
    ),
    pytest.param(lambda: (["a", "b"], ["b", "b"]), "a=invisible_training,b=no_set", "-.", "..", id="set names in text"),
    pytest.param(
        lambda: (["train", "test", ""], ["Training", " TEST ", "holdout"]), None, "+*.", "+**", id="default labels"
    ),
    pytest.param(
        lambda: (["train", None, float("nan")], ["test"] * 3),
        {None: "none"},
        "+..",
        "***",
        id="missing labels as asked",
    ),
    pytest.param(lambda: (series(list("+*")), series(list("**"))), None, "+*", "**", marks=needs_pandas, id="Series"),
    pytest.param(
        lambda: (categorical(["tr", None, "te"]), series([1, 0, 1])),
        {"tr": "training", "te": "validation", None: "none", 1: "validation", 0: "training"},
        "+.*",
        "*+*",
        marks=needs_pandas,
        id="Categorical",
    ),
]


@pytest.mark.parametrize("given, labels, first, second", READ_RIGHT)
def test_each_kind_gives_its_split(given, labels, first, second):
    split1, split2 = given()
    expected = splitident.compare(
        splitident.Split(np.frombuffer(first.encode(), np.uint8), "split1"),
        splitident.Split(np.frombuffer(second.encode(), np.uint8), "split2"),
    )
    assert splitident.compare(split1, split2, labels=labels) == expected


REFUSED = [
    pytest.param(
        lambda: (np.array([0, 1, 1, 0], np.uint8),) * 2, None, ValueError, "hold no set marker", id="uint8 folds"
    ),
    pytest.param(lambda: (["0", "1"], ["1", "1"]), None, ValueError, "hold no set marker", id="one-character labels"),
    pytest.param(lambda: (np.array([0, 1]),) * 2, None, ValueError, "int64 values are no set markers", id="int folds"),
    pytest.param(
        lambda: (np.array([True, False]),) * 2, None, ValueError, "bool values are no set markers", id="bool mask"
    ),
    pytest.param(lambda: (np.array([0.5, 1.0]),) * 2, FOLDS, TypeError, "0.5 is no set label", id="fractions"),
    pytest.param(lambda: (np.array([1j]),) * 2, FOLDS, TypeError, "not complex128 values", id="complex"),
    pytest.param(lambda: (["train", None],) * 2, None, ValueError, r"record 1 has no label \(None\)", id="missing"),
    pytest.param(
        lambda: (np.array(["train", math.nan], dtype=object),) * 2,
        None,
        ValueError,
        r"record 1 has no label \(NaN\)",
        id="NaN",
    ),
    pytest.param(
        lambda: (["train", math.nan, None],) * 2, None, ValueError, r"record 1 has no label \(NaN\)", id="NaN first"
    ),
    pytest.param(
        lambda: (series(["train", math.nan], dtype="category"),) * 2,
        None,
        ValueError,
        r"record 1 has no label \(NaN\)",
        marks=needs_pandas,
        id="missing category",
    ),
    pytest.param(lambda: (["a"],) * 2, {"a": "test"}, ValueError, "is no list of LABEL=SET", id="no set name"),
    pytest.param(lambda: (["a"],) * 2, {"a,b": "training"}, ValueError, "holds ',' or '='", id="comma in label"),
    pytest.param(lambda: ([], []), None, ValueError, "a split of no records", id="empty lists"),
    pytest.param(lambda: (np.empty(0, np.uint8),) * 2, None, ValueError, "a split of no records", id="empty array"),
    pytest.param(
        lambda: (np.zeros((2, 2), np.uint8),) * 2, None, ValueError, r"not an array of shape \(2, 2\)", id="2-D"
    ),
    pytest.param(
        lambda: (series(list("+*"), index=[0, 1]), series(list("+*"), index=[1, 0])),
        None,
        ValueError,
        "different indexes",
        marks=needs_pandas,
        id="Series by index",
    ),
]


@pytest.mark.parametrize("given, labels, error, message", REFUSED)
def test_each_kind_that_cannot_be_read_right_is_refused(given, labels, error, message):
    split1, split2 = given()
    with pytest.raises(error, match=message):
        splitident.compare(split1, split2, labels=labels)
    with pytest.raises(error, match=message):
        splitident.pairwise([split1, split2], labels=labels)


def test_pairwise_of_no_splits_is_refused():
    with pytest.raises(ValueError, match="give at least one"):
        splitident.pairwise([])


def test_kappa_sees_categories_where_the_agreement_sees_bytes():
    compared = splitident.compare(["+", "x", "*"], ["+", "y", "*"])
    assert (compared.agreement, compared.same_category, compared.kappa) == (2, 3, 1.0)
