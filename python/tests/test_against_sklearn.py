"""The figures of random splits against an independent computation with NumPy and scikit-learn."""

import warnings

import numpy as np
import pytest
from sklearn.metrics import cohen_kappa_score, confusion_matrix

import splitident

MARKERS = np.frombuffer(b"+-#*.", dtype=np.uint8)  # the four sets in the table's order, then no set


def random_pairs():
    rng = np.random.default_rng(20261215)
    for case in range(240):
        records = int(rng.integers(1, 60))
        # Some pairs use a single category, some leave sets empty, most use all five.
        used = MARKERS[rng.choice(5, size=int(rng.integers(1, 6)), replace=False)]
        first = rng.choice(used, size=records)
        second = first.copy() if case % 7 == 0 else rng.choice(used, size=records)
        yield pytest.param(first, second, id=f"pair{case}")


@pytest.mark.parametrize("first, second", random_pairs())
def test_figures_match_an_independent_computation(first, second):
    compared = splitident.compare(first, second)
    categories = list(MARKERS)

    assert compared.records == len(first)
    assert compared.agreement == int(np.count_nonzero(first == second))
    np.testing.assert_array_equal(compared.table, confusion_matrix(first, second, labels=categories))

    with warnings.catch_warnings():  # scikit-learn warns where kappa is 0 / 0
        warnings.simplefilter("ignore", RuntimeWarning)
        expected_kappa = cohen_kappa_score(first, second, labels=categories)
    if np.isnan(expected_kappa):
        assert np.isnan(compared.kappa)
    else:
        assert compared.kappa == pytest.approx(expected_kappa, rel=1e-12, abs=1e-12)

    for marker, name in zip(MARKERS[:4], splitident.CATEGORIES):
        in_first, in_second = first == marker, second == marker
        both = int(np.count_nonzero(in_first & in_second))
        row = compared.sets[name]
        assert (row.first, row.second, row.identical) == (in_first.sum(), in_second.sum(), both)
        assert row.average == (row.first + row.second) / 2
        either = int(np.count_nonzero(in_first | in_second))
        if either:
            assert compared.jaccard[name] == pytest.approx(both / either, rel=1e-15)
        else:
            assert np.isnan(compared.jaccard[name])
