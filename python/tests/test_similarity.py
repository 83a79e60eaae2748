"""Held-out similarity, fingerprints and the nearest-neighbour search, against RDKit, NumPy and each other."""

import csv
import importlib.util
import pickle
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

import splitident
from splitident import _core

DATA = Path(__file__).resolve().parents[2] / "tests" / "data"
EXAMPLES = Path(__file__).resolve().parents[2] / "docs" / "examples"

needs_molecules = pytest.mark.skipif(not _core.molecules_available(), reason="this build has no RDKit")
needs_rdkit_python = pytest.mark.skipif(importlib.util.find_spec("rdkit") is None, reason="RDKit's Python is absent")
needs_matplotlib = pytest.mark.skipif(
    importlib.util.find_spec("matplotlib") is None, reason="matplotlib is not installed"
)


def nci_smiles(count):
    with open(DATA / "molecules" / "nci_scaffolds.tsv", newline="") as table:
        return [row["smiles"] for row in csv.DictReader(table, delimiter="\t")][:count]


def table_columns(path):
    """The smiles and split columns of a CSV, as a user without pandas holds them."""
    with open(path, newline="") as table:
        rows = list(csv.DictReader(table))
    return [row["smiles"] for row in rows], [row["split"] for row in rows]


def on_bits(fingerprints):
    """Each fingerprint's set bits as RDKit numbers them: bit i in bit i % 64 of word i // 64."""
    rows, words, bits = np.nonzero((fingerprints[:, :, None] >> np.arange(64, dtype=np.uint64)) & np.uint64(1))
    return [sorted((words[rows == row] * 64 + bits[rows == row]).tolist()) for row in range(len(fingerprints))]


@needs_molecules
@needs_rdkit_python
@pytest.mark.parametrize("radius, bits", [(2, 2048), (1, 512), (3, 1024)])
def test_fingerprints_are_rdkits(radius, bits):
    from rdkit import Chem
    from rdkit.Chem import rdFingerprintGenerator

    smiles = nci_smiles(50)
    generator = rdFingerprintGenerator.GetMorganGenerator(radius=radius, fpSize=bits)
    expected = [sorted(generator.GetFingerprint(Chem.MolFromSmiles(one)).GetOnBits()) for one in smiles]
    found = splitident.fingerprints(smiles, radius=radius, bits=bits)
    assert (found.dtype, found.shape, found.flags.c_contiguous) == (np.uint64, (50, bits // 64), True)
    assert on_bits(found) == expected


def packed(rng, rows, words, density):
    return np.packbits(rng.random((rows, words * 64)) < density, axis=1).view(np.uint64)


def brute_force_nearest(queries, references):
    """The nearest reference of each query by every pair's Tanimoto similarity, the first of equals."""
    count = lambda words: np.unpackbits(words.view(np.uint8), axis=-1).sum(axis=-1)  # noqa: E731
    common = count(queries[:, None, :] & references[None, :, :])
    either = count(queries)[:, None] + count(references)[None, :] - common
    similarity = np.where(either == 0, 1.0, common / np.maximum(either, 1))
    index = similarity.argmax(axis=1)
    return similarity[np.arange(len(queries)), index], index


@pytest.mark.parametrize("words", [1, 3, 32])
@pytest.mark.parametrize("density", [0.02, 0.3, 0.9])
def test_nearest_is_the_brute_force_answer(words, density):
    rng = np.random.default_rng(words * 100 + int(density * 100))
    references = packed(rng, 137, words, density)
    # Ties: every reference twice, and rows of no bit set among the references and the queries.
    references = np.concatenate([references, references[::-1], np.zeros((2, words), np.uint64)])
    queries = np.concatenate([packed(rng, 40, words, density), references[:5], np.zeros((2, words), np.uint64)])
    similarity, index = splitident.nearest(queries, references)
    expected_similarity, expected_index = brute_force_nearest(queries, references)
    assert (similarity.dtype, index.dtype) == (np.float64, np.int64)
    np.testing.assert_array_equal(similarity, expected_similarity)
    np.testing.assert_array_equal(index, expected_index)


WORDS = np.zeros((4, 2), np.uint64)


@pytest.mark.parametrize(
    "queries, references, error, message",
    [
        (WORDS.astype(np.int64), WORDS, TypeError, r"^queries is an array of uint64 .*, not int64$"),
        (WORDS, WORDS.tolist(), TypeError, r"^references is an array of uint64 .*, not <class 'list'>$"),
        (WORDS[0], WORDS, ValueError, r"^queries is an array .*, not of shape \(2,\)$"),
        (WORDS, np.zeros((4, 0), np.uint64), ValueError, r"^references is an array .*, not of shape \(4, 0\)$"),
        (np.zeros((4, 4), np.uint64)[:, ::2], WORDS, ValueError, r"^queries is not C-contiguous"),
        (WORDS, np.asfortranarray(WORDS), ValueError, r"^references is not C-contiguous"),
        (WORDS, np.zeros((4, 3), np.uint64), ValueError, r"^queries have 2 words each and references 3"),
        (WORDS, WORDS[:0], ValueError, r"^references holds no fingerprint to compare with$"),
    ],
)
def test_nearest_refuses_arrays_it_would_have_to_convert_or_guess(queries, references, error, message):
    with pytest.raises(error, match=message):
        splitident.nearest(queries, references)


needs_distributed = pytest.mark.skipif(
    importlib.util.find_spec("distributed") is None, reason="Dask's distributed is not installed"
)
DASK_DEPRECATIONS = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")  # Debian's


@pytest.fixture(scope="module", params=[False, True], ids=["threads", "processes"])
def dask_client(request):
    """A client of a small local cluster of worker threads or of worker processes."""
    from distributed import Client, LocalCluster

    with LocalCluster(
        n_workers=3 if not request.param else 2, threads_per_worker=1, processes=request.param, dashboard_address=None
    ) as cluster, Client(cluster) as client:
        yield client


def nearest_cases():
    rng = np.random.default_rng(7)
    twice = np.concatenate([packed(rng, 500, 4, 0.1)] * 2)  # each best one again in a later block
    thrice = np.concatenate([packed(rng, 40, 1, 0.3), np.zeros((1, 1), np.uint64)] * 3)
    return {
        "repeated in a later block": (np.concatenate([packed(rng, 60, 4, 0.1), twice[:10]]), twice),
        "equal in every block, and no bit set": (np.concatenate([thrice[:20], np.zeros((2, 1), np.uint64)]), thrice),
        "fewer references than workers": (packed(rng, 30, 2, 0.2), packed(rng, 1, 2, 0.2)),
    }


@needs_distributed
@DASK_DEPRECATIONS
@pytest.mark.parametrize("case", nearest_cases().keys())
def test_nearest_on_a_dask_client_is_nearest_without_one_call_after_call(dask_client, case):
    queries, references = nearest_cases()[case]
    whole = splitident.nearest(queries, references)
    for _ in range(2):  # a notebook's cell run again: the same queries scattered again
        similarity, index = splitident.nearest(queries, references, client=dask_client)
        np.testing.assert_array_equal(similarity, whole[0])
        np.testing.assert_array_equal(index, whole[1])


@needs_distributed
@DASK_DEPRECATIONS
def test_nearest_on_a_dask_client_refuses_what_nearest_refuses(dask_client):
    with pytest.raises(ValueError, match=r"^queries have 2 words each and references 3"):
        splitident.nearest(WORDS, np.zeros((4, 3), np.uint64), client=dask_client)


@needs_molecules
@needs_distributed
@DASK_DEPRECATIONS
def test_similarity_on_a_dask_client_is_similarity_without_one_call_after_call(dask_client):
    smiles = nci_smiles(30)
    # Every training compound twice, the second time in a later block: of equals the first record.
    compounds = smiles[:20] + smiles[:20] + smiles[20:] + smiles[:3]
    sets = ["train"] * 40 + ["test"] * 10 + ["valid"] * 3
    whole = splitident.similarity(compounds, sets)
    for _ in range(2):
        assert splitident.similarity(compounds, sets, client=dask_client) == whole


@needs_molecules
@needs_distributed
@DASK_DEPRECATIONS
@pytest.mark.parametrize(
    "answer, message",
    [
        (lambda queries, references: (None, np.full(len(queries), len(references))), r"gave reference 3 of 3$"),
        (lambda queries, references: (None, np.zeros(len(queries) + 1)), r"gave 3 answers for 2 queries$"),
    ],
)
def test_similarity_refuses_a_search_answer_that_names_no_reference(monkeypatch, dask_client, answer, message):
    monkeypatch.setattr("splitident._dask_search.nearest_on_client", lambda client, *arrays: answer(*arrays))
    with pytest.raises(RuntimeError, match=message):
        splitident.similarity(["CCO", "CCN", "CCC", "CO", "CN"], ["train"] * 3 + ["test"] * 2, client=dask_client)


@pytest.mark.parametrize(
    "without_distributed, client, error, message",
    [
        (True, object(), ImportError, r"needs Dask's distributed \(Debian: python3-distributed\)"),
        (False, "tcp://127.0.0.1:8786", TypeError, r"^client is a distributed.Client, not str$"),
    ],
)
@pytest.mark.parametrize(
    "call",
    [
        lambda client: splitident.nearest(WORDS, WORDS, client=client),
        lambda client: splitident.similarity(["CCO", "CCN"], ["train", "test"], client=client),  # before reading
    ],
    ids=["nearest", "similarity"],
)
def test_a_client_that_cannot_be_used_is_refused(monkeypatch, without_distributed, client, error, message, call):
    if without_distributed:
        monkeypatch.setitem(sys.modules, "distributed", None)  # import distributed raises ImportError
    elif importlib.util.find_spec("distributed") is None:
        pytest.skip("Dask's distributed is not installed")
    with pytest.raises(error, match=message):
        call(client)


@needs_molecules
@pytest.mark.parametrize(
    "table, options",
    [
        ("scaffold.csv", {}),
        ("leaky.csv", {"fingerprint_radius": 1, "fingerprint_bits": 512, "thresholds": [0.5, 0.25], "top": 3}),
    ],
)
def test_a_file_split_is_the_same_compounds_held_in_memory(table, options):
    smiles, sets = table_columns(EXAMPLES / table)
    with pytest.warns(UserWarning, match="compounds read from column"):
        from_file = splitident.similarity(EXAMPLES / table, **options)
    from_memory = splitident.similarity(smiles, sets, **options)
    assert from_file == from_memory
    assert from_file.similarity.size > 0


@needs_molecules
def test_each_held_out_compound_meets_the_nearest_training_compound_that_nearest_finds():
    smiles, labels = table_columns(EXAMPLES / "scaffold.csv")
    markers = np.array([ord({"train": "+", "test": "*"}[label]) for label in labels], np.uint8)
    markers[[1, 2, 9]] = ord("#")  # calibration compounds, taken from the training set
    markers[4] = ord("-")  # an invisible training one, which counts as training
    markers[5] = ord(".")  # in no set: passed over
    found = splitident.similarity(smiles, markers, thresholds=[0.3, 0.5])
    training = np.flatnonzero(np.isin(markers, [ord("+"), ord("-")]))
    held_out = np.flatnonzero(np.isin(markers, [ord("#"), ord("*")]))
    prints = splitident.fingerprints(smiles)
    similarity, index = splitident.nearest(prints[held_out], prints[training])
    np.testing.assert_array_equal(found.records, held_out)
    np.testing.assert_array_equal(found.similarity, similarity)
    np.testing.assert_array_equal(found.nearest, training[index])
    assert found.compounds == [smiles[record] for record in held_out]
    assert found.nearest_compounds == [smiles[record] for record in training[index]]
    assert found.training_compounds == training.size
    for name, summary in found.summary.items():
        values = found.similarity[found.sets == name]
        assert summary.compounds == values.size > 0
        assert summary.mean == pytest.approx(values.mean())
        quartiles = np.percentile(values, [0, 25, 50, 75, 100])
        assert [summary.minimum, summary.lower_quartile, summary.median, summary.upper_quartile, summary.maximum] == (
            pytest.approx(quartiles.tolist())
        )
        assert summary.at_or_above == {0.3: np.sum(values >= 0.3), 0.5: np.sum(values >= 0.5)}
        assert summary.share_at_or_above[0.5] == np.sum(values >= 0.5) / values.size
    ranked = sorted(zip(-found.similarity, found.records))[:10]
    assert [(pair.record, pair.similarity) for pair in found.top] == [(record, -minus) for minus, record in ranked]


@needs_molecules
@pytest.mark.parametrize(
    "call, message",
    [
        (
            lambda: splitident.similarity(["CCO", "CCN"], ["*", "#"]),
            r"^compounds: no compound is in a training set \(\+ or -\), so the held-out compounds have no training",
        ),
        (
            lambda: splitident.similarity(["CCO", "C1CC", "CCN"], ["+", "*", "*"]),
            r'^compounds: record 1: RDKit cannot read the SMILES "C1CC"$',
        ),
        (
            # An empty SMILES is no compound: the one training record has none.
            lambda: splitident.similarity(["", "CCN"], ["+", "*"]),
            r"^compounds: no compound is in a training set",
        ),
        (lambda: splitident.similarity(["CCO"]), r"^similarity of compounds held in memory needs their sets"),
        (lambda: splitident.similarity(["CCO"], ["+"], thresholds=[0.5, 80]), r"^thresholds= takes similarities from 0 to 1 .*, not \[0\.5, 80\.0\]$"),
        (lambda: splitident.similarity(["CCO"], ["+"], thresholds=[float("nan")]), r"^thresholds= .*, not \[nan\]$"),
        (
            lambda: splitident.similarity(["CCO"], ["+"], fingerprint_bits=100),
            r"^fingerprint_bits= takes a multiple of 64 from 64 to 65536 bits, not 100$",
        ),
        (lambda: splitident.similarity(["CCO"], ["+"], on_error="ignore"), r"^on_error is 'raise' or 'skip'"),
        (lambda: splitident.fingerprints(["CCO", "C1CC"]), r'^smiles: record 1: RDKit cannot read the SMILES "C1CC"'),
        (lambda: splitident.fingerprints(["CCO"], bits=0), r"^bits= takes a multiple of 64 from 64 to 65536 bits, not 0$"),
        (lambda: splitident.fingerprints(["CCO", None]), r"^smiles: record 1 has no compound \(None\)$"),
        (lambda: splitident.fingerprints("CCO"), r"^smiles holds one compound per record, in a sequence"),
    ],
)
def test_wrong_calls_raise(call, message):
    with pytest.raises(ValueError, match=message):
        call()


@needs_molecules
def test_an_unreadable_compound_of_a_file_is_named_from_1_or_skipped(tmp_path):
    table = tmp_path / "split.csv"
    table.write_text("smiles,split\nCCO,train\nCCN,train\nC1CC,test\nOCC,test\n")
    with pytest.raises(ValueError, match=r'split\.csv: record 3: RDKit cannot read the SMILES "C1CC"$'):
        splitident.similarity(table, compound_column="smiles")
    found = splitident.similarity(table, compound_column="smiles", on_error="skip")
    assert found.skipped == [(2, "C1CC")]
    assert (found.records.tolist(), found.nearest.tolist(), found.similarity.tolist()) == ([3], [0], [1.0])


@needs_molecules
def test_unreadable_smiles_are_left_out_and_listed_when_skipped():
    smiles = ["CCO", "C1CC", "OCC", "", "c1ccccc1"]
    found = splitident.similarity(smiles, list("+**#*"), on_error="skip")
    assert found.skipped == [(1, "C1CC")]
    assert found.missing == [(3, "")]  # no compound, so none to read
    assert found.records.tolist() == [2, 4]
    prints, read = splitident.fingerprints(smiles, on_error="skip")
    assert read.tolist() == [True, False, True, False, True]
    np.testing.assert_array_equal(prints, splitident.fingerprints([smiles[0], smiles[2], smiles[4]]))


@needs_molecules
def test_progress_is_told_until_every_distinct_compound_is_fingerprinted():
    told = []
    splitident.similarity(["CCO", "CCO", "CN", "CCCC"], list("+*+."), progress=lambda *counts: told.append(counts))
    # CCO and CN fingerprinted, then the one held-out record searched: the record in no set is not read
    assert told[-1] == (2 + 1, 2 + 1)
    told.clear()
    splitident.fingerprints(["CCO", "CCO", "CN"], progress=lambda *counts: told.append(counts))
    assert told[-1] == (2, 2)


@needs_molecules
def test_a_similarity_survives_pickle():
    smiles, sets = table_columns(EXAMPLES / "scaffold.csv")
    found = splitident.similarity(smiles, sets, on_error="skip")
    loaded = pickle.loads(pickle.dumps(found))
    assert loaded == found
    assert loaded.summary == found.summary and loaded.top == found.top
    assert loaded != splitident.similarity(smiles, sets, fingerprint_radius=1)


@needs_molecules
def test_the_frame_has_a_row_per_held_out_compound():
    pytest.importorskip("pandas")
    smiles, sets = table_columns(EXAMPLES / "leaky.csv")
    found = splitident.similarity(smiles, sets)
    table = found.to_frame()
    assert table.record.tolist() == found.records.tolist() == [3, 4, 7, 8, 9, 11, 12, 14]
    ethanol = table[table.record == 4].iloc[0]  # OCC, as a molecule the CCO of training record 0
    assert (ethanol.set, ethanol.compound, ethanol.nearest, ethanol.nearest_compound) == (
        "calibration",
        "OCC",
        0,
        "CCO",
    )
    assert ethanol.similarity == 1.0 and ethanol.common_bits == ethanol.bits == ethanol.nearest_bits


@needs_molecules
@needs_matplotlib
def test_the_curves_give_each_sets_share_at_or_above_each_threshold():
    import matplotlib

    matplotlib.use("Agg")
    smiles, sets = table_columns(EXAMPLES / "leaky.csv")
    found = splitident.similarity(smiles, sets, thresholds=[0.2, 0.35, 0.5, 1.0])
    ax = found.plot()
    curves = {line.get_label().split(" ")[0]: line for line in ax.lines if not line.get_label().startswith("_")}
    assert set(curves) == {"calibration", "validation"}
    for name, curve in curves.items():
        x, y = curve.get_xdata(), curve.get_ydata()
        for threshold, share in found.summary[name].share_at_or_above.items():
            # A step drawn "pre": at x the height of the first point at or right of x.
            assert y[np.searchsorted(x, threshold, side="left")] == pytest.approx(share), (name, threshold)
    assert sorted(line.get_xdata()[0] for line in ax.lines if line not in curves.values()) == [0.2, 0.35, 0.5, 1.0]
    assert found._repr_html_().startswith('<img alt="&lt;Similarity of 8 held-out compounds to 8 training')
    assert "data:image/png;base64,iVBORw0KGgo" in found._repr_html_()  # the PNG signature


WITHOUT_MATPLOTLIB = """
import sys
sys.modules.update(matplotlib=None)  # as if it were not installed
import splitident
found = splitident.similarity(["CCO", "OCC", "CN"], ["+", "*", "#"], thresholds=[0.5])
print(found._repr_html_())
try:
    found.plot()
except ImportError as error:
    print(error)
"""


@needs_molecules
def test_without_matplotlib_a_notebook_shows_the_summary_as_a_table():
    run = subprocess.run([sys.executable, "-c", WITHOUT_MATPLOTLIB], capture_output=True, text=True, check=True)
    table, error = run.stdout.splitlines()
    calibration = splitident.similarity(["CCO", "OCC", "CN"], ["+", "*", "#"]).summary["calibration"].mean
    assert "<th>≥ 0.5</th><th>same fingerprint</th></tr>" in table
    assert f"<tr><td>calibration</td><td>1</td><td>{calibration:.3f}</td>" in table
    assert "<tr><td>validation</td><td>1</td>" + "<td>1.000</td>" * 7 + "<td>1</td></tr>" in table
    assert error == "plots need matplotlib (Debian: apt-get install python3-matplotlib)"
