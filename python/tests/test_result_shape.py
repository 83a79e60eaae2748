"""Every result has one shape: its main table and further frames, a picture, pickle and equality,
and the JSON and text identity-cli writes for the same splits."""

import json
import pickle
import subprocess
import warnings
from pathlib import Path
from typing import Any, Callable, NamedTuple

import numpy as np
import pytest

import splitident

pandas = pytest.importorskip("pandas")
matplotlib = pytest.importorskip("matplotlib")
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

EXAMPLES = Path(__file__).resolve().parents[2] / "docs" / "examples"
needs_molecules = pytest.mark.skipif(not splitident._core.molecules_available(), reason="this build has no RDKit")
SEEDS = ["seed1.txt", "seed2.txt", "seed3.txt"]


class Shape(NamedTuple):
    make: Callable[[], Any]
    other: Callable[[], Any]  #: a result of the same kind that differs
    text_arguments: list[str]  #: identity-cli's for report()
    json_arguments: list[str]  #: for to_dict()
    plot_arguments: list[str] | None  #: for svg(), None where there is no picture
    main_table: Callable[[Any, Any], bool]  #: whether to_frame() holds the result's main figures
    further_frames: list[str]


def _leaked_rows(found: Any) -> list[tuple[str, int, str]]:
    return [(leaked.compound, record, name) for leaked in found.in_several_sets for record, name in leaked.records]


SHAPES = {
    "Comparison": Shape(
        lambda: splitident.compare("seed1.txt", "seed2.txt"),
        lambda: splitident.compare("seed1.txt", "seed3.txt"),
        ["seed1.txt", "seed2.txt"],
        ["--table", "--format=json", "seed1.txt", "seed2.txt"],
        ["--table", "seed1.txt", "seed2.txt"],
        lambda result, table: np.array_equal(table.to_numpy(), result.table)
        and list(table.index) == list(splitident.CATEGORIES),
        ["sets_frame", "unmatched_frame"],
    ),
    "Pairwise": Shape(
        lambda: splitident.pairwise(SEEDS),
        lambda: splitident.pairwise(SEEDS[:2]),
        ["--pairwise", *SEEDS],
        ["--pairwise", "--format=json", *SEEDS],
        ["--pairwise", *SEEDS],
        lambda result, table: np.array_equal(table.to_numpy(), result.agreement) and list(table.index) == SEEDS,
        [],
    ),
    "Leakage": Shape(
        lambda: splitident.leakage("leaky.csv"),
        lambda: splitident.leakage("scaffold.csv"),
        ["--leakage", "leaky.csv"],
        ["--leakage", "--format=json", "leaky.csv"],
        None,
        lambda result, table: [tuple(row) for row in table.itertuples(index=False)] == _leaked_rows(result)
        and len(table) > 0,
        [],
    ),
    "Similarity": Shape(
        lambda: splitident.similarity("leaky.csv"),
        lambda: splitident.similarity("leaky.csv", fingerprint_radius=1),
        ["--similarity", "leaky.csv"],
        ["--similarity", "--format=json", "leaky.csv"],
        ["--similarity", "leaky.csv"],
        lambda result, table: np.array_equal(table["similarity"].to_numpy(), result.similarity)
        and list(table["record"]) == list(result.records),
        ["summary_frame"],
    ),
    "Activities": Shape(
        lambda: splitident.activities("activities.csv", column="pIC50"),
        lambda: splitident.activities("activities.csv", column="active"),
        ["--activities", "--activity-column=pIC50", "activities.csv"],
        ["--activities", "--activity-column=pIC50", "--format=json", "activities.csv"],
        ["--activities", "--activity-column=pIC50", "activities.csv"],
        lambda result, table: list(table.index) == list(result.column().sets)
        and list(table["median"]) == [figures.median for figures in result.column().sets.values()],
        ["shifts_frame"],
    ),
}
# Those read compounds, which a build without RDKit reads as text only.
MOLECULAR = {"Similarity", "Activities"}


@pytest.fixture
def examples(monkeypatch):
    """The examples' folder as the working directory, so that the splits go by their plain names."""
    monkeypatch.chdir(EXAMPLES)
    warnings.simplefilter("ignore", UserWarning)  # which column a table's compounds were read from


def _printed(identity_cli: str, arguments: list[str]) -> bytes:
    # Not checked: --leakage ends with a status of its own when a split leaks; what it prints is compared.
    return subprocess.run([identity_cli, *arguments], capture_output=True).stdout


@pytest.mark.parametrize(
    "kind", [pytest.param(kind, marks=needs_molecules) if kind in MOLECULAR else kind for kind in SHAPES]
)
def test_every_result_has_the_one_shape(kind, examples, identity_cli, tmp_path):
    shape = SHAPES[kind]
    result = shape.make()
    assert type(result).__name__ == kind

    table = result.to_frame()
    assert isinstance(table, pandas.DataFrame) and shape.main_table(result, table)
    for name in shape.further_frames:
        assert isinstance(getattr(result, name)(), pandas.DataFrame), name

    assert result.report().encode("utf-8", "surrogateescape") == _printed(identity_cli, shape.text_arguments)
    assert result.to_dict() == json.loads(_printed(identity_cli, shape.json_arguments))

    if shape.plot_arguments is None:
        assert not hasattr(result, "plot") and not hasattr(result, "svg")
        assert result.report().splitlines()[0] in result._repr_html_()
    else:
        picture = tmp_path / "plot.svg"
        _printed(identity_cli, [*shape.plot_arguments, f"--plot={picture}"])
        assert result.svg() == picture.read_text()
        figure, ax = plt.subplots()
        assert result.plot(ax=ax) is ax and ax.has_data()
        plt.close(figure)
        assert result._repr_html_().startswith("<img")

    copy = pickle.loads(pickle.dumps(result))
    assert copy == result and not copy != result
    assert result != shape.other()


def _comparison() -> Any:
    return splitident.compare("seed1.txt", "seed2.txt")


def _leaked() -> Any:
    return splitident.leakage("leaky.csv")


def _same(old: Any, new: Any) -> bool:
    return bool(old.equals(new)) if isinstance(new, pandas.DataFrame) else old == new


@pytest.mark.parametrize(
    "old, new",
    [
        pytest.param(lambda: _comparison().table_frame(), lambda: _comparison().to_frame(), id="Comparison.table_frame"),
        pytest.param(
            lambda: splitident.pairwise(SEEDS).frame("kappa"),
            lambda: splitident.pairwise(SEEDS).to_frame("kappa"),
            id="Pairwise.frame",
        ),
        pytest.param(
            lambda: splitident.similarity("leaky.csv").frame(),
            lambda: splitident.similarity("leaky.csv").to_frame(),
            id="Similarity.frame",
            marks=needs_molecules,
        ),
        pytest.param(lambda: splitident.leakage_frame(_leaked()), lambda: _leaked().to_frame(), id="leakage_frame"),
        pytest.param(
            lambda: _leaked()["in_several_sets"], lambda: _leaked().in_several_sets, id="Leakage[in_several_sets]"
        ),
        pytest.param(lambda: _leaked()["records"], lambda: _leaked().records, id="Leakage[records]"),
    ],
)
def test_old_names_warn_and_give_what_the_new_give(old, new, examples):
    with pytest.warns(DeprecationWarning, match="the old name goes in the next release"):
        given = old()
    with warnings.catch_warnings():
        warnings.simplefilter("error", DeprecationWarning)
        assert _same(given, new())


def test_a_leakage_field_it_never_had_is_a_key_error(examples):
    with pytest.raises(KeyError):
        _leaked()["leaked"]
