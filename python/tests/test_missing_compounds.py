"""Records without a compound: what a data frame holds for no SMILES, or a table writes for none."""

import math
import pickle

import numpy as np
import pytest

import splitident
from splitident import _core

try:
    import pandas as pd
except ImportError:  # pandas is optional
    pd = None

IDENTITIES = ["text"] + (["smiles"] if _core.molecules_available() else [])
needs_molecules = pytest.mark.skipif(not _core.molecules_available(), reason="this build has no RDKit")

# Each way a sequence or a Series holds no compound.
MISSING = [
    pytest.param(None, id="None"),
    pytest.param(float("nan"), id="NaN"),
    pytest.param(np.float64("nan"), id="numpy NaN"),
    pytest.param("", id="empty"),
    pytest.param("NA", id="NA"),
    pytest.param("NaN", id="NaN text"),
    pytest.param("  ", id="blanks"),
] + ([pytest.param(pd.NA, id="pandas NA")] if pd is not None else [])

# The first records of docs/examples/leaky.csv, two of them without a compound, one in training
# and one in test.
SETS = ["train", "train", "train", "test", "test"]


def compounds(missing):
    return ["CCO", "c1ccccc1", missing, "CCN", missing]


def written(missing):
    held_as_none = missing is None or (pd is not None and missing is pd.NA) or (isinstance(missing, float) and math.isnan(missing))
    return "" if held_as_none else missing


@pytest.mark.parametrize("identity", IDENTITIES)
@pytest.mark.parametrize("missing", MISSING)
def test_a_missing_compound_never_leaks_and_is_listed(missing, identity):
    found = splitident.leakage(compounds(missing), SETS, compound_identity=identity)
    assert found.in_several_sets == []
    assert (found.records, found.compounds) == (5, 3)
    assert found.missing == [(2, written(missing)), (4, written(missing))]


@pytest.mark.parametrize("identity", IDENTITIES)
@pytest.mark.parametrize("missing", MISSING)
def test_a_missing_compound_is_never_paired(missing, identity):
    compared = splitident.compare(
        list("++*+*"),
        list("++*+*"),
        match="compound",
        compound_identity=identity,
        compounds=(compounds(missing), compounds(missing)),
    )
    assert compared.records == 3
    assert compared.missing == {"split1": 2, "split2": 2}
    assert compared.to_dict()["missing_split2"] == 2


@needs_molecules
@pytest.mark.parametrize("missing", MISSING)
def test_a_missing_compound_is_never_fingerprinted(missing):
    found = splitident.similarity(compounds(missing), SETS)
    assert found.training_compounds == 2
    assert list(found.records) == [3]
    assert found.missing == [(2, written(missing)), (4, written(missing))]
    assert pickle.loads(pickle.dumps(found)) == found
    fingerprints, read = splitident.fingerprints(compounds(missing), on_error="skip")
    assert read.tolist() == [True, True, False, True, False]
    assert fingerprints.shape[0] == 3


@needs_molecules
@pytest.mark.parametrize("missing", ["", "NA", "  "])
def test_a_missing_smiles_has_no_fingerprint_unless_skipped(missing):
    with pytest.raises(ValueError, match=rf'^smiles: record 1 has no compound \("{missing}"\)$'):
        splitident.fingerprints(["CCO", missing])


@pytest.mark.parametrize("missing", MISSING)
def test_a_missing_compound_forms_no_duplicate_group(missing):
    found = splitident.activities(
        SETS, [5.0, 6.0, 7.0, 8.0, 9.0], duplicates=True, compounds=["CCO", missing, missing, "CCN", "CCO"]
    )
    assert "1 compound has two or more values; 1 disagrees, 1 across sets; 2 records without a compound" in found.report()


@needs_molecules
def test_an_unreadable_compound_of_the_duplicates_is_skipped_when_asked():
    given = dict(duplicates=True, compounds=["CCO", "C1CC", "OCC"], compound_identity="smiles")
    with pytest.raises(ValueError, match=r'RDKit cannot read the SMILES "C1CC"'):
        splitident.activities(["train", "test", "test"], [5.0, 6.0, 7.0], **given)
    found = splitident.activities(["train", "test", "test"], [5.0, 6.0, 7.0], on_error="skip", **given)
    assert "1 compound has two or more values; 1 disagrees, 1 across sets" in found.report()
