"""A Split both ways: from markers, a Series or index lists to set names and a Series, and back."""

import numpy as np
import pytest

import splitident

pandas = pytest.importorskip("pandas")

# Every set, and two different bytes of no set.
MARKERS = list("+-#*x+.")
NAMES = ["training", "invisible_training", "calibration", "validation", "no_set", "training", "no_set"]
# The set names read back as the sets they name.
BY_NAME = {name: name for name in splitident.CATEGORIES}


@pytest.mark.parametrize(
    "made, name, index",
    [
        pytest.param(lambda: splitident.Split(np.frombuffer("".join(MARKERS).encode(), np.uint8)), "split", None,
                     id="array"),
        pytest.param(
            lambda: splitident.Split(pandas.Series(list("".join(MARKERS).encode()), index=list("abcdefg"), name="seed")),
            "seed",
            list("abcdefg"),
            id="named Series",
        ),
        pytest.param(
            lambda: splitident.Split(pandas.Series(list("".join(MARKERS).encode()), index=range(10, 17)), "given"),
            "given",
            list(range(10, 17)),
            id="Series with a name given",
        ),
        pytest.param(
            lambda: splitident.from_indices(7, train=[0, 5], invisible=[1], val=[2], test=[3]),
            "from_indices",
            None,
            id="from_indices",
        ),
    ],
)
def test_a_split_gives_its_set_names_back(made, name, index):
    split = made()
    assert split.name == name
    assert list(split.labels()) == NAMES
    series = split.to_series()
    assert series.name == name and list(series) == NAMES
    assert list(series.index) == (list(range(len(NAMES))) if index is None else index)
    assert list(split.to_series(index=list("ABCDEFG")).index) == list("ABCDEFG")
    back = splitident.compare(series, split, labels=BY_NAME)
    assert back.same_category == back.records == len(NAMES)


def test_a_split_of_a_series_keeps_it_for_its_index():
    series = pandas.Series(list(b"+*"), index=["x", "y"], name="seed")
    assert list(splitident.Split(series).index) == ["x", "y"]
    assert splitident.Split(series.to_numpy()).index is None


@pytest.mark.parametrize(
    "names, expected",
    [
        (["seed1", "seed2"], ("seed1", "seed2")),
        ([None, "seed2"], ("split1", "seed2")),
        ([0, 1], ("0", "1")),
    ],
)
def test_compare_and_pairwise_name_splits_after_their_series(names, expected):
    first, second = (pandas.Series(list("+*+#"), name=name) for name in names)
    assert splitident.compare(first, second).names == expected
    assert splitident.pairwise([first, second]).names == list(expected)
