"""Both faces take a setting's value by the one settings table: what identity-cli refuses as a wrong
call (exit 2), splitident refuses with a ValueError naming its keyword, and what one accepts the
other accepts with the same figures."""

import json
import subprocess

import numpy as np
import pytest

import splitident
from splitident import _core

MOLECULES = _core.molecules_available()

TABLE = "smiles,split,pic50\nCCO,train,5.0\nCCN,train,6.5\nCCCO,test,5.5\nCCCCN,val,4.0\nc1ccccc1,test,7.0\nCC(C)O,train,6.0\n"
SHUFFLED = "smiles,split,pic50\nCCN,train,6.5\nCCO,test,5.0\nCCCCN,val,4.0\nCC(C)O,train,6.0\nc1ccccc1,train,7.0\nCCCO,test,5.5\n"
MARKERS = {"a.txt": "+ x\n+ y\n* z\n# w\n", "b.txt": "+ x\n* y\n* z\n# w\n", "c.txt": "* x\n+ y\n* z\n+ w\n"}


def _similarity_figures(summaries):
    """Each held-out set's compounds, mean and count at or above each threshold (by threshold)."""
    return {
        name: (compounds, None if mean is None else round(mean, 12), sorted(above.items()))
        for name, (compounds, mean, above) in summaries.items()
    }


def _cli_similarity(document):
    return _similarity_figures(
        {
            s["set"]: (s["compounds"], s["mean"], {a["threshold"]: a["compounds"] for a in s["at_or_above"]})
            for s in document["splits"][0]["sets"]
        }
    )


def _py_similarity(found):
    return _similarity_figures({name: (s.compounds, s.mean, s.at_or_above) for name, s in found.summary.items()})


def _cli_leakage(document):
    split = document["splits"][0]
    return split["records"], split["compounds"], sorted(c["compound"] for c in split["leaked"])


def _py_leakage(found):
    return found["records"], found["compounds"], sorted(c.compound for c in found["in_several_sets"])


def _cli_pairwise(document):
    return [[None if v is None else round(v, 9) for v in row] for row in document["agreement_percent"]]


def _py_pairwise(found):
    return [[None if np.isnan(v) else round(float(v), 9) for v in row] for row in found.agreement]


# Each run: identity-cli's arguments before the settings and after them, its output's format, the
# same run in Python, and the figures of each face's results.
RUNS = {
    "report": (["--table"], ["a.txt", "b.txt"], "json", lambda kw: splitident.compare("a.txt", "b.txt", **kw),
               lambda d: d, lambda r: r.to_dict()),
    "compound": (["--table", "--match=compound"], ["split.csv", "shuffled.csv"], "json",
                 lambda kw: splitident.compare("split.csv", "shuffled.csv", match="compound", **kw),
                 lambda d: d, lambda r: r.to_dict()),
    "pairwise": (["--pairwise"], ["a.txt", "b.txt", "c.txt"], "json",
                 lambda kw: splitident.pairwise(["a.txt", "b.txt", "c.txt"], **kw), _cli_pairwise, _py_pairwise),
    "leakage": (["--leakage"], ["split.csv"], "json", lambda kw: splitident.leakage("split.csv", **kw),
                _cli_leakage, _py_leakage),
    "similarity": (["--similarity"], ["split.csv"], "json", lambda kw: splitident.similarity("split.csv", **kw),
                   _cli_similarity, _py_similarity),
    "activities": (["--activities", "--activity-column=pic50"], ["split.csv"], "text",
                   lambda kw: splitident.activities("split.csv", column="pic50", **kw),
                   lambda text: text, lambda r: r.report()),
}

# (run, settings as Python's keywords, accepted). identity-cli's option is the keyword with dashes,
# a list its values joined by commas.
PARITY = [
    ("report", {}, True),
    ("report", {"records": 0}, False),
    ("report", {"records": -1}, False),
    ("compound", {}, True),
    ("compound", {"compound_identity": "bogus"}, False),
    ("compound", {"compound_identity": "smiles", "max_atoms": 50}, True),
    ("compound", {"compound_identity": "smiles", "max_atoms": 0}, False),
    ("compound", {"compound_identity": "smiles", "max_atoms": -1}, False),
    ("pairwise", {}, True),
    ("pairwise", {"records": 0}, False),
    ("leakage", {}, True),
    ("leakage", {"compound_identity": "scaffold"}, True),
    ("leakage", {"compound_identity": "murcko"}, False),
    ("leakage", {"compound_identity": "smiles", "max_atoms": 0}, False),
    ("leakage", {"compound_identity": "smiles", "max_atoms": -5}, False),
    ("similarity", {}, True),
    ("similarity", {"fingerprint_radius": 0}, True),
    ("similarity", {"fingerprint_radius": 8}, True),
    ("similarity", {"fingerprint_radius": 9}, False),
    ("similarity", {"fingerprint_radius": -1}, False),
    ("similarity", {"fingerprint_bits": 64}, True),
    ("similarity", {"fingerprint_bits": 65536}, True),
    ("similarity", {"fingerprint_bits": 100}, False),
    ("similarity", {"fingerprint_bits": 0}, False),
    ("similarity", {"fingerprint_bits": 65600}, False),
    ("similarity", {"fingerprint_bits": 1 << 20}, False),
    ("similarity", {"thresholds": [0.9, 0.3]}, True),
    ("similarity", {"thresholds": [0.5, 0.5]}, False),
    ("similarity", {"thresholds": [0.4, 1.5]}, False),
    ("similarity", {"thresholds": [-0.1]}, False),
    ("similarity", {"top": 0}, True),
    ("similarity", {"top": -1}, False),
    ("similarity", {"max_atoms": 1000}, True),
    ("similarity", {"max_atoms": 0}, False),
    ("similarity", {"max_atoms": -1}, False),
    ("activities", {}, True),
    ("activities", {"max_classes": 3}, True),
    ("activities", {"decimal": "point"}, True),
    ("activities", {"decimal": "dot"}, False),
    ("activities", {"max_classes": 0}, False),
    ("activities", {"max_classes": -2}, False),
    ("activities", {"records": 0}, False),
    # Beyond int64: refused by the check that names the keyword, as a value out of range is.
    ("report", {"records": 1 << 70}, False),
    ("compound", {"compound_identity": "smiles", "max_atoms": 1 << 64}, False),
    ("similarity", {"top": (1 << 64) - 1}, False),
    ("similarity", {"top": -(1 << 64)}, False),
    ("similarity", {"fingerprint_radius": 1 << 40}, False),
    ("similarity", {"fingerprint_bits": 1 << 70}, False),
    ("activities", {"max_classes": 1 << 100}, False),
]


def _needs_molecules(run, settings):
    return run == "similarity" or settings.get("compound_identity") not in (None, "text", "bogus", "murcko")


def _option(keyword, value):
    text = ",".join(map(str, value)) if isinstance(value, list) else str(value)
    return f"--{keyword.replace('_', '-')}={text}"


def _write_splits(folder, monkeypatch):
    """The splits every run reads, in `folder`, made the working folder."""
    monkeypatch.chdir(folder)
    (folder / "split.csv").write_text(TABLE)
    (folder / "shuffled.csv").write_text(SHUFFLED)
    for name, text in MARKERS.items():
        (folder / name).write_text(text)


@pytest.mark.filterwarnings("ignore:.*compounds read from column")  # both faces say so; not what is checked here
@pytest.mark.parametrize("run, settings, accepted", PARITY, ids=[f"{r}-{s}" for r, s, _ in PARITY])
def test_both_faces_accept_and_refuse_the_same_settings(identity_cli, tmp_path, monkeypatch, run, settings, accepted):
    if _needs_molecules(run, settings) and not MOLECULES:
        pytest.skip("this build has no RDKit")
    _write_splits(tmp_path, monkeypatch)
    before, splits, output, python_run, cli_figures, python_figures = RUNS[run]
    options = [_option(keyword, value) for keyword, value in settings.items()]
    cli = subprocess.run(
        [identity_cli, f"--format={output}", *before, *options, *splits], capture_output=True, text=True
    )
    if not accepted:
        assert cli.returncode == 2, cli.stderr
        with pytest.raises(ValueError) as refused:
            python_run(settings)
        assert any(keyword in str(refused.value) for keyword in settings), str(refused.value)
        return
    assert cli.returncode in (0, 4), cli.stderr  # 4: a finding, such as a leaked compound
    found = cli.stdout if output == "text" else json.loads(cli.stdout)
    assert python_figures(python_run(settings)) == cli_figures(found)


# What is no count at all is a TypeError naming the keyword and the value, not pybind11's signatures.
WRONG_TYPES = [
    ("similarity", "top", "5"),
    ("similarity", "top", 1.5),
    ("similarity", "top", True),
    ("similarity", "fingerprint_radius", "2"),
    ("similarity", "fingerprint_bits", 2048.0),
    ("activities", "max_classes", 3.0),
    ("report", "records", "10"),
    ("compound", "max_atoms", [100]),
    ("similarity", "thresholds", "0.5"),
    ("similarity", "thresholds", 0.5),
    ("similarity", "thresholds", [0.5, "0.7"]),
    ("similarity", "thresholds", [True]),
]


@pytest.mark.filterwarnings("ignore:.*compounds read from column")
@pytest.mark.parametrize("run, keyword, value", WRONG_TYPES, ids=[f"{r}-{k}-{v!r}" for r, k, v in WRONG_TYPES])
def test_a_value_of_another_type_is_refused_naming_the_keyword(tmp_path, monkeypatch, run, keyword, value):
    settings = {keyword: value, **({"compound_identity": "smiles"} if run == "compound" else {})}
    if _needs_molecules(run, settings) and not MOLECULES:
        pytest.skip("this build has no RDKit")
    _write_splits(tmp_path, monkeypatch)
    python_run = RUNS[run][3]
    with pytest.raises(TypeError) as refused:
        python_run(settings)
    message = str(refused.value)
    assert message.startswith(f"{keyword}= takes "), message
    assert f"not {value!r} ({type(value).__name__})" in message, message
