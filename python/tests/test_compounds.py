"""Pairing by compound and leakage against identity-cli's own answers on the same files."""

import json
import subprocess
import typing

import numpy as np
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
    assert status == (4 if found.in_several_sets else 0)
    split = expected["splits"][0]
    assert (found.records, found.compounds, found.repeated_within_one_set) == (
        split["records"],
        split["compounds"],
        split["repeated_within_one_set"],
    )
    assert [
        {"compound": leaked.compound, "records": [{"record": r + 1, "set": s} for r, s in leaked.records]}
        for leaked in found.in_several_sets
    ] == split["leaked"]


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: splitident.compare(["+"], ["+"], match="compound"), "split1 is held in memory: give its compounds"),
        (lambda: splitident.compare(["+"], ["+"], compounds=(["C"], ["C"])), "give match='compound' too"),
        (
            lambda: splitident.compare(["+"], ["+"], match="compound", compounds=(["C"], ["C", "N"])),
            "split2: 2 compounds for its 1 records",
        ),
        (
            # None is no compound, so split2 has none to pair.
            lambda: splitident.compare(["+"], ["+"], match="compound", compounds=(["C"], [None])),
            "no compound of split1 is in split2, so the splits cannot be compared",
        ),
        (
            lambda: splitident.compare(["+"], ["*"], match="compound", compounds=(["C"], ["N"])),
            r"no compound of split1 is in split2, so the splits cannot be compared; are the compounds written otherwise"
            r" .*\nsplit1: 1 compound is not in split2: C \(record 0\)",
        ),
        (
            lambda: splitident.compare(
                EXAMPLES / "seed1.txt", EXAMPLES / "seed2.txt", match="compound", compounds=(np.array(["C"]), None)
            ),
            "split1 is a file, which holds its compounds",
        ),
        (lambda: splitident.leakage(["C"]), r"needs their sets: leakage\(compounds, sets\)"),
        (lambda: splitident.leakage(["C"], ["+"], on_error="ignore"), "on_error is 'raise' or 'skip'"),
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
            "no compound of a.txt is in b.txt, so the splits cannot be compared; are the compounds read from the "
            'right column (compound_column=), or written otherwise in each split (try compound_identity="smiles")?\n'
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


def marker_file(name):
    """A marker file's records as arrays: each line's set marker and its compound."""
    lines = (EXAMPLES / name).read_text().splitlines()
    return [line[0] for line in lines], [line.split()[1] for line in lines]


def table_file(name):
    rows = (EXAMPLES / name).read_text().splitlines()[1:]
    return [row.split(",")[1] for row in rows], [row.split(",")[0] for row in rows]


@pytest.mark.parametrize("identity", IDENTITIES)
def test_compounds_from_memory_are_the_files_compounds(identity):
    sets1, compounds1 = marker_file("seed1.txt")
    sets2, compounds2 = table_file("rewritten.csv")

    def compared(split1, split2, **given):
        return splitident.compare(split1, split2, match="compound", compound_identity=identity, **given)

    try:
        from_files = compared(EXAMPLES / "seed1.txt", EXAMPLES / "rewritten.csv").to_dict()
    except ValueError:  # scaffolds that stand twice in one split: arrays of them cannot be paired either
        with pytest.raises(ValueError, match="cannot be paired"):
            compared(np.array(sets1), sets2, compounds=(compounds1, compounds2))
    else:
        from_memory = compared(np.array(sets1), sets2, compounds=(np.array(compounds1), compounds2))
        assert {**from_files, "split1": "split1", "split2": "split2"} == from_memory.to_dict()
        if identity == "text":
            assert all(compounds1[record] == compound for record, compound in from_memory.unmatched["split1"])
    sets, compounds = table_file("leaky.csv")
    expected = splitident.leakage(EXAMPLES / "leaky.csv", compound_identity=identity)
    assert splitident.leakage(compounds, sets, compound_identity=identity) == expected


needs_molecules = pytest.mark.skipif(not _core.molecules_available(), reason="this build has no RDKit")

# Two splits of five SMILES; record 2 of split 1 and record 0 of split 2 are unclosed rings.
SETS = (list("++**#"), list("+*+*#"))
SMILES = (["CCO", "CCN", "C1CC", "c1ccccc1", "CN"], ["C1CC", "CCCl", "C1=CC=CC=C1", "OCC", "NC"])


@needs_molecules
def test_an_unreadable_smiles_is_named_or_skipped():
    with pytest.raises(ValueError, match='^split1: record 2: RDKit cannot read the SMILES "C1CC"'):
        splitident.compare(*SETS, match="compound", compound_identity="smiles", compounds=SMILES)
    compared = splitident.compare(
        *SETS, match="compound", compound_identity="smiles", compounds=SMILES, on_error="skip"
    )
    assert compared.skipped == {"split1": [(2, "C1CC")], "split2": [(0, "C1CC")]}
    # Paired: CCO/OCC (+ with *), benzene (* with +), CN/NC (# with #); CCN and CCCl unmatched.
    assert (compared.records, compared.agreement) == (3, 1)
    assert compared.unmatched == {"split1": [(1, "CCN")], "split2": [(1, "CCCl")]}
    found = splitident.leakage(SMILES[0] + ["OCC"], SETS[0] + ["*"], compound_identity="smiles", on_error="skip")
    assert found.skipped == [(2, "C1CC")]
    assert found.in_several_sets == [splitident.LeakedCompound("CCO", [(0, "training"), (5, "validation")])]


@needs_molecules
def test_leakage_counts_the_records_left_out_as_identity_cli_does(identity_cli, tmp_path):
    table = tmp_path / "split.csv"
    table.write_text("smiles,split\nCCO,train\nC1CC,train\nOCC,test\n")
    status, expected = cli_json(identity_cli, "--leakage", "--compound-identity=smiles", "--skip-unreadable", table)
    found = splitident.leakage(table, compound_identity="smiles", compound_column="smiles", on_error="skip")
    split = expected["splits"][0]
    assert (found.records, len(found.skipped)) == (split["records"], split["unreadable"]) == (3, 1)


@needs_molecules
def test_molecules_beyond_max_atoms_are_unreadable():
    sets, smiles = list("+*"), ["CCO", "CCCCO"]
    with pytest.raises(ValueError, match=r"^compounds: record 1: .*more than the limit of 4 \(max_atoms=\)$"):
        splitident.leakage(smiles, sets, compound_identity="smiles", max_atoms=4)
    found = splitident.leakage(smiles, sets, compound_identity="smiles", max_atoms=4, on_error="skip")
    assert found.skipped == [(1, "CCCCO")]
    assert splitident.leakage(smiles, sets, compound_identity="smiles").skipped == []


@needs_molecules
def test_progress_is_told_until_every_compound_is_keyed():
    told = []
    smiles = ["CCO", "OCC", "CN", "NC", "c1ccccc1"]
    splitident.leakage(smiles, SETS[1], compound_identity="smiles", progress=lambda *counts: told.append(counts))
    assert told[-1] == (5, 5)  # the five distinct texts


def many_smiles(count):
    """Distinct molecules enough to keep RDKit busy for seconds: chains with two substituents."""
    atoms = ["C", "N", "O", "S", "F", "Cl", "Br"]
    return [
        f"C{'C' * (n % 40)}({atoms[n // 40 % 7]})C(={atoms[n // 280 % 3 + 1]}){'C' * (n // 840)}" for n in range(count)
    ]


@needs_molecules
@pytest.mark.parametrize("run", ["leakage", "compare", "similarity", "fingerprints"])
def test_ctrl_c_stops_a_molecule_run_at_once(run):
    import _thread
    import signal
    import threading
    import time

    smiles = many_smiles(100_000)
    sets = np.frombuffer(b"+*" * 50_000, np.uint8)
    keying = threading.Event()
    told = []

    def progress(keyed, to_key):
        told.append((keyed, to_key))
        if to_key:
            keying.set()

    def interrupt():  # as Ctrl-C does, from another thread, once the molecules are being keyed
        keying.wait()
        told.append(time.monotonic())
        _thread.interrupt_main()

    options = {"compound_identity": "scaffold", "progress": progress}
    call = {
        "leakage": lambda: splitident.leakage(smiles, sets, **options),
        "compare": lambda: splitident.compare(
            sets, sets, match="compound", compounds=(smiles, smiles[::-1]), **options
        ),
        "similarity": lambda: splitident.similarity(smiles, sets, progress=progress),
        "fingerprints": lambda: splitident.fingerprints(smiles, progress=progress),
    }[run]
    # Python raises KeyboardInterrupt only where SIGINT was not ignored at start, as it is for a job
    # started in the background: the handler a terminal gets, for this test.
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        threading.Thread(target=interrupt).start()
        with pytest.raises(KeyboardInterrupt):
            call()
    finally:
        signal.signal(signal.SIGINT, previous)
    stopped = time.monotonic()
    interrupted = next(at for at in told if isinstance(at, float))
    keyed, to_key = [counts for counts in told if isinstance(counts, tuple)][-1]
    assert keyed < to_key  # stopped, not run to its end
    assert stopped - interrupted < 2.0


def test_the_compound_identity_type_holds_every_identity_the_core_names():
    assert typing.get_args(splitident.CompoundIdentity) == _core.COMPOUND_IDENTITIES
