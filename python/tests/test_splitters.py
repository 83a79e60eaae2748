"""Splits from scikit-learn's splitters and from (train, test) pairs, against folds made by hand."""

import numpy as np
import pytest

import splitident

# Six records in three folds of two, as KFold(3) without shuffling makes them.
HAND_MADE = ["**++++", "++**++", "++++**"]


def pairs():
    return [(np.setdiff1d(np.arange(6), test), test) for test in (np.array([0, 1]), np.array([2, 3]), [4, 5])]


def k_fold():
    from sklearn.model_selection import KFold

    return splitident.from_splitter(KFold(3), np.zeros(6))


def group_k_fold():
    from sklearn.model_selection import GroupKFold

    # Groups of equal size are taken in the order GroupKFold sorts them: the last group first.
    return splitident.from_splitter(GroupKFold(3), np.zeros(6), groups=[0, 0, 1, 1, 2, 2])[::-1]


@pytest.mark.parametrize(
    "make",
    [
        pytest.param(lambda: splitident.from_splitter(pairs(), n=6), id="pairs"),
        pytest.param(lambda: splitident.from_splitter(iter(pairs()), np.zeros((6, 2))), id="pairs and X"),
        pytest.param(k_fold, id="KFold"),
        pytest.param(group_k_fold, id="GroupKFold"),
    ],
)
def test_splits_from_splitters_are_the_hand_made_folds(make):
    pytest.importorskip("sklearn")
    splits = make()
    assert [split.markers.tobytes().decode() for split in splits] == HAND_MADE
    assert sorted(split.name for split in splits) == ["split 1", "split 2", "split 3"]


def test_the_number_of_records_is_needed():
    with pytest.raises(ValueError, match="give X or n"):
        splitident.from_splitter(pairs())
