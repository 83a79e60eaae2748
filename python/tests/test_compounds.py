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
        {"compound": leaked.compound, "records": [{"record": r, "set": s} for r, s in leaked.records]}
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


@pytest.mark.parametrize(
    "first, second, message",
    [
        (  # nothing in common: the figures of nothing are refused, with both splits' compounds
            "+1 CCO\n*2 CCN\n",
            "+1 CCC\n*2 CCCl\n",
            "no compound of a.txt is in b.txt, so the splits cannot be compared; are the compounds written "
            'otherwise in each split (try compound_identity="smiles")?\n'
            "a.txt: 2 compounds are not in b.txt: CCO (record 1), CCN (record 2)\n"
            "b.txt: 2 compounds are not in a.txt: CCC (record 1), CCCl (record 2)",
        ),
        (  # each split's repeats under its own name
            "+1 CCO\n*2 CCO\n",
            "+1 CCO\n+2 CCN\n*3 CCN\n",
            "a.txt: 1 compound stands again in this split and cannot be paired:\n  record 2 repeats record 1: CCO\n"
            "b.txt: 1 compound stands again in this split and cannot be paired:\n  record 3 repeats record 2: CCN",
        ),
    ],
)
def test_splits_that_cannot_be_paired_raise_saying_why(tmp_path, monkeypatch, first, second, message):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "a.txt").write_text(first)
    (tmp_path / "b.txt").write_text(second)
    with pytest.raises(ValueError) as raised:
        splitident.compare("a.txt", "b.txt", match="compound")
    assert str(raised.value) == message
