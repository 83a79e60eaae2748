"""cache=: the keys kept between calls, never changing an answer, and shared with identity-cli."""

import os
import stat
import subprocess

import numpy as np
import pytest

import splitident
from splitident import _core

needs_rdkit = pytest.mark.skipif(not _core.molecules_available(), reason="this build has no RDKit")

SMILES1 = ["CCO", "c1ccccc1CC1CCNCC1", "CC(=O)O", "Cc1ccccc1", "CCCCCCCCO", "c1ccncc1CC1CCOCC1"]
SETS1 = ["train", "train", "valid", "test", "test", "train"]
SMILES2 = ["OCC", "C1CCNCC1Cc1ccccc1", "CC(=O)[O-].[Na+]", "c1ccccc1C", "OCCCCCCCC", "C1CC"]
SETS2 = ["test", "train", "train", "valid", "train", "train"]


def answers(**cache):
    """Every function that keys molecules, each answer as data that compares equal when the answer is the same."""
    found = []
    for identity in ["smiles", "standard", "scaffold", "generic-scaffold"]:
        both = (SMILES1 + SMILES2, SETS1 + SETS2)
        found.append(splitident.leakage(*both, compound_identity=identity, on_error="skip", **cache))
    for identity in ["smiles", "standard"]:  # the acyclic molecules share a scaffold, which cannot be paired
        compared = splitident.compare(
            SETS1,
            SETS2,
            match="compound",
            compounds=(SMILES1, SMILES2),
            compound_identity=identity,
            on_error="skip",
            **cache,
        )
        found.append((compared, compared.unmatched, compared.skipped))
    found.append(splitident.similarity(SMILES1, SETS1, fingerprint_radius=1, fingerprint_bits=512, **cache))
    prints, read = splitident.fingerprints(SMILES2, on_error="skip", **cache)
    found.append((prints.tolist(), read.tolist()))
    return found


@needs_rdkit
def test_the_cache_never_changes_an_answer(tmp_path):
    plain = answers()
    cache = tmp_path / "keys.sqlite"
    assert answers(cache=cache) == plain  # first: every key made and kept
    assert answers(cache=str(cache)) == plain  # second: every key taken from it
    assert stat.S_IMODE(os.stat(cache).st_mode) == 0o600


@needs_rdkit
def test_identity_cli_takes_the_keys_python_kept(identity_cli, tmp_path):
    cache = tmp_path / "keys.sqlite"
    (tmp_path / "split.txt").write_text("".join(f"+{i} {s}\n" for i, s in enumerate(SMILES1)))
    splitident.leakage(SMILES1, SETS1, compound_identity="scaffold", cache=cache)
    os.chmod(cache, 0o644)  # now others may read it: refused by both
    run = subprocess.run(
        [identity_cli, f"--cache={cache}", "--leakage", "--compound-identity=scaffold", str(tmp_path / "split.txt")],
        capture_output=True,
        text=True,
    )
    assert run.returncode == 1
    assert "chmod 600" in run.stderr and "--cache" in run.stderr
    with pytest.raises(ValueError, match=r"chmod 600\), or give another cache=$"):
        splitident.leakage(SMILES1, SETS1, compound_identity="scaffold", cache=cache)


@needs_rdkit
def test_a_file_that_is_no_key_cache_is_refused_and_left_alone(tmp_path):
    other = tmp_path / "split.csv"
    other.write_text("smiles,split\nCCO,train\n")
    os.chmod(other, 0o600)
    with pytest.raises(ValueError, match=r"^.*split\.csv: this is not a key cache, .*give another cache=$"):
        splitident.fingerprints(SMILES1, cache=other)
    assert other.read_text() == "smiles,split\nCCO,train\n"


@pytest.mark.parametrize(
    "arguments, error, said",
    [
        ({"cache": "k.sqlite"}, ValueError, "cache keeps the keys of a molecular compound_identity"),
        ({"cache": 5}, TypeError, "cache is a file name, not int"),
        ({"cache": "k.sqlite", "cache_limit": 1.5}, TypeError, "cache_limit is a number of bytes"),
        ({"cache": "k.sqlite", "cache_limit": True}, TypeError, "cache_limit is a number of bytes"),
    ],
)
def test_wrong_cache_arguments(arguments, error, said, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(error, match=said):
        splitident.leakage(SMILES1, SETS1, **arguments)
    assert not (tmp_path / "k.sqlite").exists()


@needs_rdkit
@pytest.mark.parametrize("limit", ["0", "1GB", "-5", 0])
def test_a_limit_that_is_no_size_is_refused(limit, tmp_path):
    with pytest.raises(ValueError, match=r"^cache_limit= takes a number of bytes, at least 1"):
        splitident.fingerprints(SMILES1, cache=tmp_path / "k.sqlite", cache_limit=limit)


@needs_rdkit
def test_a_limit_without_a_cache_is_refused():
    with pytest.raises(ValueError, match=r"^cache_limit= applies to cache=$"):
        splitident.fingerprints(SMILES1, cache_limit="1G")


@needs_rdkit
def test_a_small_limit_keeps_the_file_small(tmp_path):
    cache = tmp_path / "keys.sqlite"
    smiles = [f"C{'C' * (i % 30)}O{'C' * (i // 30)}" for i in range(3000)]
    expected = splitident.fingerprints(smiles)
    assert np.array_equal(splitident.fingerprints(smiles, cache=cache, cache_limit="100K"), expected)
    assert os.path.getsize(cache) <= 100 * 1024
    assert np.array_equal(splitident.fingerprints(smiles, cache=cache, cache_limit=100 * 1024), expected)


@needs_rdkit
def test_processes_writing_one_cache_at_once_all_answer_right(identity_cli, tmp_path):
    smiles = [f"{'C' * (i % 40 + 1)}O{'C' * (i // 40)}c1ccccc1" for i in range(800)]
    split = tmp_path / "split.txt"
    split.write_text("".join(f"{'+*'[i % 2]}{i} {s}\n" for i, s in enumerate(smiles)))
    calls = [["--leakage", f"--compound-identity={identity}", str(split)] for identity in ["smiles", "scaffold"] * 2]
    plain = [subprocess.run([identity_cli, *call], capture_output=True) for call in calls[:2]] * 2
    cache = f"--cache={tmp_path / 'keys.sqlite'}"
    runs = [
        subprocess.Popen([identity_cli, cache, *call], stdout=subprocess.PIPE, stderr=subprocess.PIPE) for call in calls
    ]
    for run, expected in zip(runs, plain):
        out, err = run.communicate()
        assert (run.returncode, out, err) == (expected.returncode, expected.stdout, expected.stderr)
    again = [subprocess.run([identity_cli, cache, *call], capture_output=True) for call in calls[:2]]
    assert [(run.returncode, run.stdout) for run in again] == [(run.returncode, run.stdout) for run in plain[:2]]
