"""What a notebook does with a result: hold it (pickle, equality), show it (HTML export, matplotlib), tabulate it."""

import importlib.util
import pickle
import re
import shutil
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

import splitident

EXAMPLES = Path(__file__).resolve().parents[2] / "docs" / "examples"
needs_pandas = pytest.mark.skipif(importlib.util.find_spec("pandas") is None, reason="pandas is not installed")
needs_matplotlib = pytest.mark.skipif(
    importlib.util.find_spec("matplotlib") is None, reason="matplotlib is not installed"
)


def comparisons():
    yield pytest.param(lambda: splitident.compare("split1.txt", "split2.txt"), id="files")
    yield pytest.param(
        lambda: splitident.compare(splitident.from_indices(5, train=[0, 1], test=[4], name="seed é"), list("+*#-x")),
        id="arrays",
    )
    yield pytest.param(
        lambda: splitident.compare(EXAMPLES / "seed1.txt", EXAMPLES / "shuffled.txt", match="compound"),
        id="by compound",
    )
    yield pytest.param(
        lambda: splitident.compare(
            list("+*"), list("+*"), match="compound", compound_identity="smiles", compounds=(["CCO", "C1CC"],) * 2,
            on_error="skip",
        ),
        id="by compound, the unreadable left out",
        marks=pytest.mark.skipif(not splitident._core.molecules_available(), reason="this build has no RDKit"),
    )


@pytest.mark.parametrize("make", comparisons())
def test_a_comparison_survives_pickle(worked_example, make):
    compared = make()
    loaded = pickle.loads(pickle.dumps(compared))
    assert loaded == compared
    assert (loaded.report(), loaded.to_dict(), loaded.svg(), loaded.unmatched, loaded.names) == (
        compared.report(),
        compared.to_dict(),
        compared.svg(),
        compared.unmatched,
        compared.names,
    )
    assert loaded != splitident.compare(list("++"), list("+*"))


def test_a_comparison_pickled_before_the_unreadable_counts_were_kept_still_loads():
    compared = splitident.compare(EXAMPLES / "seed1.txt", EXAMPLES / "shuffled.txt", match="compound")
    core = type(compared._compared)
    state = compared._compared.__getstate__()
    older = state[:5] + (state[5][:3],) + state[6:]
    loaded = core.__new__(core)
    loaded.__setstate__(older)
    assert loaded.__getstate__() == state


def test_html_is_an_image_of_the_svg_without_its_declaration(worked_example):
    import base64

    compared = splitident.compare("split1.txt", "split2.txt")
    data = re.fullmatch(
        r'<img alt="[^"]*" src="data:image/svg\+xml;base64,([A-Za-z0-9+/=]+)"/>', compared._repr_html_()
    )
    picture = base64.b64decode(data[1]).decode()
    assert picture.startswith("<svg") and compared.svg().endswith(picture)


NOTEBOOK = """
import splitident
splitident.compare(["+", "+", "*", "#"], ["+", "*", "*", "#"])
"""


@pytest.mark.skipif(
    importlib.util.find_spec("nbconvert") is None or importlib.util.find_spec("ipykernel") is None,
    reason="Jupyter's nbconvert and ipykernel are not installed",
)
def test_a_notebook_showing_a_comparison_exports_to_html_with_its_picture(tmp_path):
    import json
    import os

    import nbformat

    # A kernel of this Python, which imports the splitident under test (the system's kernel may not).
    kernel = tmp_path / "jupyter" / "kernels" / "splitident-test"
    kernel.mkdir(parents=True)
    argv = [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"]
    (kernel / "kernel.json").write_text(json.dumps({"argv": argv, "display_name": "test", "language": "python"}))
    notebook = nbformat.v4.new_notebook(cells=[nbformat.v4.new_code_cell(NOTEBOOK)])
    notebook.metadata["kernelspec"] = {"name": "splitident-test", "display_name": "test", "language": "python"}
    nbformat.write(notebook, tmp_path / "shown.ipynb")
    subprocess.run(
        [sys.executable, "-m", "nbconvert", "--to", "html", "--execute", "shown.ipynb"],
        cwd=tmp_path,
        check=True,
        capture_output=True,
        env={**os.environ, "JUPYTER_PATH": str(tmp_path / "jupyter")},
    )
    page = (tmp_path / "shown.html").read_text()
    assert re.search(r'<img alt="&lt;Comparison of 4 records[^"]*" src="data:image/svg\+xml;base64,', page)


@needs_matplotlib
@pytest.mark.parametrize(
    "options, rows, shades",
    [
        ({}, ["training", "calibration", "validation"], [[1, 0, 1], [0, 1, 0], [0, 0, 1]]),
        ({"hide_unused": False}, ["training", "invisible training", "calibration", "validation", "no set"], None),
        ({"colour": "row share"}, ["training", "calibration", "validation"], [[0.5, 0, 0.5], [0, 1, 0], [0, 0, 1]]),
    ],
)
def test_plot_draws_the_table_on_a_matplotlib_axis(options, rows, shades):
    import matplotlib

    matplotlib.use("Agg")
    compared = splitident.compare(["+", "+", "*", "#"], ["+", "*", "*", "#"])
    ax = compared.plot(**options)
    assert [label.get_text() for label in ax.get_yticklabels()] == rows
    assert ax.get_title() == "4 records, 3 identical, kappa 0.636"
    if shades is not None:
        np.testing.assert_allclose(ax.images[0].get_array(), shades)


@needs_pandas
def test_frames_are_labelled(worked_example):
    compared = splitident.compare("split1.txt", "split2.txt")
    table = compared.to_frame()
    assert (table.index.name, table.columns.name) == ("split1.txt", "split2.txt")
    assert table.loc["training", "validation"] == compared.table[0, 3]
    assert compared.sets_frame().loc["calibration", "identical"] == compared.sets["calibration"].identical
    matrices = splitident.pairwise(["split1.txt", "split2.txt"])
    assert matrices.to_frame("kappa").loc["split1.txt", "split2.txt"] == compared.kappa
    paired = splitident.compare(EXAMPLES / "seed1.txt", EXAMPLES / "rewritten.csv", match="compound")
    unmatched = paired.unmatched_frame()
    assert unmatched.iloc[0].tolist() == [str(EXAMPLES / "seed1.txt"), *paired.unmatched["split1"][0]]
    assert len(unmatched) == sum(map(len, paired.unmatched.values()))
    leaked = splitident.leakage(EXAMPLES / "leaky.csv").to_frame()
    assert leaked.values.tolist() == [["CCO", 0, "training"], ["CCO", 7, "validation"]]


def test_version_is_the_projects():
    project = (Path(__file__).resolve().parents[2] / "CMakeLists.txt").read_text()
    assert re.search(r"project\(Identity VERSION ([0-9.]+)", project)[1] == splitident.__version__


def test_the_installed_distribution_is_of_that_version():
    from importlib import metadata

    try:
        installed = metadata.version("splitident")
    except metadata.PackageNotFoundError:
        pytest.skip("splitident is imported from a folder, not installed")
    assert installed == splitident.__version__


@pytest.mark.skipif(importlib.util.find_spec("mypy") is None, reason="mypy is not installed")
def test_the_package_and_a_users_script_pass_mypy_strict():
    package = Path(splitident.__file__).resolve().parent
    run = subprocess.run(
        [
            sys.executable,
            "-m",
            "mypy",
            "--strict",
            "--no-incremental",
            "--config-file",
            Path(__file__).resolve().parents[1] / "pyproject.toml",
            package,
            Path(__file__).with_name("typed_use.py"),
        ],
        capture_output=True,
        text=True,
    )
    assert run.returncode == 0, run.stdout


WITHOUT_OPTIONAL_PACKAGES = """
import sys
sys.modules.update(pandas=None, matplotlib=None, tqdm=None)  # as if they were not installed
import splitident
compared = splitident.compare(["+", "*"], ["+", "+"])
assert compared.plot() == compared.svg()
try:
    compared.to_frame()
except ImportError as error:
    print(error)
"""


def test_without_pandas_and_matplotlib_the_module_works_and_says_what_is_missing():
    run = subprocess.run([sys.executable, "-c", WITHOUT_OPTIONAL_PACKAGES], capture_output=True, text=True, check=True)
    assert run.stdout == "DataFrames need pandas (Debian: apt-get install python3-pandas)\n"
