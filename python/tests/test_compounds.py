"""Pairing by compound and leakage against identity-cli's own answers on the same files."""

import json
import subprocess

import pytest

import splitident
from conftest import DATA
from splitident import _core

EXAMPLES = DATA.parent.parent / "docs" / "examples"
IDENTITIES = ["text"] + (["smiles", "standard", "scaffold"] if _core.molecules_available() else [])


def cli_json(identity_cli, *args):
    run = subprocess.run([identity_cli, "--format=json", *args], capture_output=True, cwd=EXAMPLES)
    return run.returncode, json.loads(run.stdout) if run.stdout else None


@pytest.mark.parametrize("identity", IDENTITIES)
@pytest.mark.parametrize("split2", ["shuffled.txt", "rewritten.csv"])
def test_match_by_compound_is_identity_clis(identity_cli, identity, split2, monkeypatch):
    monkeypatch.chdir(EXAMPLES)
    status, expected = cli_json(
        identity_cli, "--table", "--match=compound", f"--compound-identity={identity}", "seed1.txt", split2
    )
    if status == 4:  # a compound (a scaffold, say) stands twice in one split: both refuse to pair
        with pytest.raises(ValueError, match="cannot be paired"):
            splitident.compare("seed1.txt", split2, match="compound", compound_identity=identity)
        return
    assert status == 0
    compared = splitident.compare("seed1.txt", split2, match="compound", compound_identity=identity)
    assert compared.to_dict() == expected
    unmatched = compared.unmatched
    if identity == "text":  # records from 0: the compound of split 1's record is on that line
        lines = (EXAMPLES / "seed1.txt").read_text().splitlines()
        assert all(lines[record].split()[1] == compound for record, compound in unmatched["split1"])
    assert (len(unmatched["split1"]), len(unmatched["split2"])) == (
        expected["unmatched_split1"],
        expected["unmatched_split2"],
    )


@pytest.mark.parametrize("identity", IDENTITIES)
def test_leakage_is_identity_clis(identity_cli, identity, monkeypatch):
    monkeypatch.chdir(EXAMPLES)
    status, expected = cli_json(identity_cli, "--leakage", f"--compound-identity={identity}", "leaky.csv")
    found = splitident.leakage("leaky.csv", compound_identity=identity)
    assert status == (4 if found["in_several_sets"] else 0)
    split = expected["splits"][0]
    assert (found["records"], found["compounds"], found["repeated_within_one_set"]) == (
        split["records"],
        split["compounds"],
        split["repeated_within_one_set"],
    )
    assert [
        {"compound": leaked.compound, "records": [{"record": r + 1, "set": s} for r, s in leaked.records]}
        for leaked in found["in_several_sets"]
    ] == split["leaked"]


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: splitident.compare(["+"], ["+"], match="compound"), "pairs file splits"),
        (lambda: splitident.compare(["+"], ["+"], match="name"), "'position' or 'compound'"),
        (lambda: splitident.compare(["+"], ["+"], compound_identity="smiles"), "applies to match='compound'"),
        (lambda: splitident.leakage(EXAMPLES / "leaky.csv", compound_identity="inchi"), "text, smiles, standard"),
    ],
)
def test_wrong_calls_raise(call, message):
    with pytest.raises(ValueError, match=message):
        call()
