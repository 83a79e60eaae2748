"""compare_folds: two k-fold assignments compared fold by fold, against a brute-force matching."""

import itertools
import math
import pickle

import numpy as np
import pytest

import splitident


def best_by_brute_force(table):
    """The most records on matched pairs, over every way of matching the smaller side's folds."""
    rows, columns = table.shape
    if rows > columns:
        table, rows, columns = table.T, columns, rows
    return max(
        (sum(int(table[i, j]) for i, j in zip(range(rows), chosen)) for chosen in itertools.permutations(range(columns), rows)),
        default=0,
    )


def random_assignments():
    rng = np.random.default_rng(20270104)
    for case in range(60):
        k1, k2, records = int(rng.integers(1, 6)), int(rng.integers(1, 6)), int(rng.integers(0, 40))
        # Labels of several kinds; None now and then for a record in no fold.
        labels1 = [f"fold{i}" for i in range(k1)] + [None]
        labels2 = list(range(10, 10 + k2)) + [math.nan]
        yield pytest.param(
            [labels1[i] for i in rng.integers(0, k1 + 1, records)],
            [labels2[i] for i in rng.integers(0, k2 + 1, records)],
            id=f"case{case}",
        )


@pytest.mark.parametrize("first, second", random_assignments())
def test_matching_is_the_best_of_every_matching(first, second):
    found = splitident.compare_folds(first, second)
    in_both = sum(a is not None and not (b != b) for a, b in zip(first, second))
    assert found.in_both == int(found.table.sum()) == in_both
    assert found.matched == best_by_brute_force(found.table)
    assert len({pair.second for pair in found.matching}) == len(found.matching) == min(found.table.shape)
    for pair in found.matching:
        assert pair.records == sum(a == pair.first and b == pair.second for a, b in zip(first, second))
    if in_both:
        assert found.agreement == found.matched / in_both
    else:
        assert math.isnan(found.agreement)


RELABELLED = [0, 0, 1, 1, 2, 2, 3, 3]


@pytest.mark.parametrize(
    "second",
    [
        pytest.param([3, 3, 0, 0, 1, 1, 2, 2], id="renumbered"),
        pytest.param(["d", "d", "a", "a", "c", "c", "b", "b"], id="letters"),
        pytest.param(np.array([2.0, 2.0, 5.0, 5.0, 7.0, 7.0, 1.0, 1.0]), id="floats"),
        pytest.param([("x", 1), ("x", 1), "y", "y", 3, 3, frozenset({1}), frozenset({1})], id="mixed kinds"),
    ],
)
def test_relabelled_folds_agree_entirely(second):
    found = splitident.compare_folds(RELABELLED, second)
    assert found.agreement == 1.0
    assert [pair.records for pair in found.matching] == [2, 2, 2, 2]
    assert [pair.second for pair in found.matching] == [second[i] for i in (0, 2, 4, 6)]


def test_folds_of_different_counts():
    found = splitident.compare_folds([0, 0, 1, 1, 2, 2], ["a", "a", "b", "b", "b", "a"])
    assert found.folds == ([0, 1, 2], ["a", "b"])
    assert found.table.tolist() == [[2, 0], [0, 2], [1, 1]]
    assert found.matching == [splitident.MatchedFolds(0, "a", 2), splitident.MatchedFolds(1, "b", 2)]
    assert found.agreement == pytest.approx(4 / 6)


def test_records_without_a_fold_are_counted_apart():
    pandas = pytest.importorskip("pandas")
    first = pandas.Series([0, 1, None, 1, pandas.NA, 0], dtype="Int64", name="scheme A")
    second = pandas.Series([1.0, np.nan, 0.0, 0.0, np.nan, 1.0], name="scheme B")
    found = splitident.compare_folds(first, second)
    assert (found.only_in_first, found.only_in_second, found.in_neither) == (1, 1, 1)
    assert found.folds == ([0, 1], [0.0, 1.0])
    assert found.agreement == 1.0
    table = found.to_frame()
    assert table.index.name == "scheme A" and table.columns.name == "scheme B"
    assert table.loc[0, 1.0] == 2 and table.loc[1, 0.0] == 1


def test_times_as_folds_and_not_a_time_as_none():
    days = np.array(["2026-01-05", "NaT", "2026-01-05", "2026-02-02"], dtype="datetime64[D]")
    found = splitident.compare_folds(days, [1, 1, 1, 2])
    assert found.folds[0] == [np.datetime64("2026-01-05"), np.datetime64("2026-02-02")]
    assert (found.only_in_second, found.matched, found.in_both) == (1, 3, 3)


def test_scikit_learn_folds_against_a_cross_tabulation():
    model_selection = pytest.importorskip("sklearn.model_selection")
    pandas = pytest.importorskip("pandas")
    records = np.arange(40)

    def folds_of(splitter):
        fold = np.full(len(records), -1)
        for number, (_, test) in enumerate(splitter.split(records)):
            fold[test] = number
        return fold

    first = folds_of(model_selection.KFold(5, shuffle=True, random_state=1))
    second = folds_of(model_selection.KFold(4, shuffle=True, random_state=2))
    found = splitident.compare_folds(first, second)
    assert found.table.tolist() == pandas.crosstab(first, second).to_numpy().tolist()
    assert found.matched == best_by_brute_force(found.table)


def test_result_pickles_and_compares():
    found = splitident.compare_folds([0, 1, 1, None], ["b", "a", "a", "a"])
    assert pickle.loads(pickle.dumps(found)) == found
    assert found != splitident.compare_folds([0, 1, 1, None], ["b", "a", "b", "a"])


@pytest.mark.parametrize(
    "first, second, message",
    [
        pytest.param([0, 1, 1], [0, 1], "3 records, Second contains 2 records", id="lengths differ"),
        pytest.param(np.zeros((2, 2)), [0, 1], "one fold label per record", id="two-dimensional"),
        pytest.param([[0], [1]], [0, 1], "hashable", id="unhashable labels"),
        pytest.param(np.arange(splitident.MOST_MATCHED_FOLDS + 1), np.zeros(splitident.MOST_MATCHED_FOLDS + 1),
                     "at most", id="too many folds"),
    ],
)
def test_refuses_what_it_cannot_compare(first, second, message):
    with pytest.raises((ValueError, TypeError), match=message):
        splitident.compare_folds(first, second)
