import csv
import math
import pickle
import re
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import numpy as np
import pytest

import splitident

EXAMPLES = Path(__file__).resolve().parents[2] / "docs" / "examples"
TABLE = EXAMPLES / "activities.csv"


def table_columns():
    with open(TABLE, newline="") as table:
        rows = list(csv.DictReader(table))
    return {name: [row[name] for row in rows] for name in rows[0]}


def test_values_from_memory_are_read_as_the_table_is():
    columns = table_columns()
    from_file = splitident.activities(TABLE, column=["pIC50", "active"])
    pic50 = [float(value) if value else None for value in columns["pIC50"]]
    from_memory = splitident.activities(columns["split"], {"pIC50": pic50, "active": columns["active"]})
    assert from_memory.columns == from_file.columns
    assert from_memory.records == from_file.records == 16
    numbers = np.array([math.nan if value is None else value for value in pic50])
    assert (
        splitident.activities(columns["split"], numbers, column="pIC50").columns["pIC50"] == from_file.columns["pIC50"]
    )


def test_duplicates_from_memory_are_found_as_in_the_table():
    columns = table_columns()
    from_file = splitident.activities(TABLE, column="active", duplicates=True, compound_column="smiles")
    from_memory = splitident.activities(
        columns["split"], columns["active"], column="active", duplicates=True, compounds=columns["smiles"]
    )
    assert from_memory.column().duplicates == from_file.column().duplicates
    frame = from_file.duplicates_frame()
    assert list(frame.columns) == ["compound", "across_sets", "record", "set", "value"]


@pytest.mark.skipif(not splitident._core.molecules_available(), reason="this build has no RDKit")
def test_duplicates_from_memory_by_molecule_name_an_unreadable_record():
    sets, values = ["+", "*"], [1.0, 5.0]
    found = splitident.activities(sets, values, duplicates=True, compounds=["CCO", "OCC"], compound_identity="smiles")
    assert [(one.compound, one.records) for one in found.column().duplicates.disagreeing] == [
        ("CCO", [(0, "training", 1.0), (1, "validation", 5.0)])
    ]
    with pytest.raises(ValueError, match=r'^split: record 1: RDKit cannot read the SMILES "C1CC"$'):
        splitident.activities(sets, values, duplicates=True, compounds=["CCO", "C1CC"], compound_identity="smiles")


@pytest.mark.parametrize(
    "values, classes",
    [
        ([1.0, "a", None, 1], ["1.0", "a"]),  # numbers among other values as Python writes them; 1 and 1.0 alike
        (np.array([1.0, 2.5, 1e16, 1.0]), ["1", "2.5", "1e+16"]),  # an array's as the shortest text reading back
        ([True, 2, None, 2.0], ["True", "2"]),  # a truth value is no number
    ],
)
def test_numbers_read_as_classes_are_named_as_written(values, classes):
    found = splitident.activities(["+", "*", "#", "+"], values, kind="class")
    assert found.column().classes == classes


def test_a_mix_names_its_values_as_written():
    with pytest.raises(ValueError, match=r'values\[2\]: "a" is no number where the column\'s first value, "5\.0", is'):
        splitident.activities(["+", "*", "#"], [5.0, None, "a"])


def test_the_figures_are_numpys_and_scipys():
    stats = pytest.importorskip("scipy.stats")
    generator = np.random.default_rng(28)
    sets = generator.choice(["train", "valid", "test"], size=900, p=[0.7, 0.1, 0.2])
    values = generator.normal(6, 1.2, size=900) + (sets == "test") * 0.3
    found = splitident.activities(sets, values)
    column = found.column("values")
    for name, label in [("training", "train"), ("calibration", "valid"), ("validation", "test")]:
        mine = values[sets == label]
        figures = column.sets[name]
        assert figures.values == mine.size and figures.missing == 0
        assert [figures.q1, figures.median, figures.q3] == list(np.percentile(mine, [25, 50, 75]))
        assert (figures.minimum, figures.maximum) == (mine.min(), mine.max())
        assert figures.mean == pytest.approx(mine.mean(), rel=1e-12)
        assert figures.std == pytest.approx(mine.std(ddof=1), rel=1e-12)
        if name != "training":
            test = stats.ks_2samp(mine, values[sets == "train"])
            shift = column.shifts[name]
            assert shift.statistic == pytest.approx(test.statistic, abs=1e-12)
            assert shift.p_value == pytest.approx(test.pvalue, abs=1e-12)
            assert shift.median_difference == np.median(mine) - np.median(values[sets == "train"])
    frame = found.to_frame()
    assert list(frame.columns) == ["count", "missing", "min", "q1", "median", "q3", "max", "mean", "std"]
    assert frame.loc["validation", "q3"] == column.sets["validation"].q3


def ks_statistic(first, second):
    """The two-sample Kolmogorov-Smirnov D: the largest distance between the empirical distributions."""
    points = np.concatenate([first, second])
    return np.max(
        np.abs(
            np.searchsorted(np.sort(first), points, side="right") / first.size
            - np.searchsorted(np.sort(second), points, side="right") / second.size
        )
    )


def test_held_out_sets_are_compared_with_both_training_sets_together():
    generator = np.random.default_rng(34)
    sets = generator.choice(["+", "-", "#", "*"], size=400, p=[0.5, 0.2, 0.1, 0.2])
    values = generator.normal(6, 1.2, size=400) + (sets == "-") * 1.5
    found = splitident.activities(sets, values)
    column = found.column()
    assert list(column.sets) == ["training", "invisible_training", "calibration", "validation"]
    assert column.sets["invisible_training"].values == np.count_nonzero(sets == "-")
    trained_on = values[(sets == "+") | (sets == "-")]
    for name, marker in [("calibration", "#"), ("validation", "*")]:
        mine = values[sets == marker]
        assert column.shifts[name].statistic == pytest.approx(ks_statistic(mine, trained_on), abs=1e-12)
        assert column.shifts[name].median_difference == np.median(mine) - np.median(trained_on)
    assert list(found.to_frame().index) == list(column.sets)
    assert list(found.shifts_frame().index) == ["calibration", "validation"]


def test_class_shares_and_their_distance():
    found = splitident.activities(
        ["+", "+", "+", "+", "*", "*", "#", "#"], ["a", "a", "b", None, "b", "b", "a", "b"], kind="class"
    )
    column = found.column()
    assert column.kind == "classes" and column.classes == ["a", "b"]
    assert column.sets["training"].class_shares == {"a": 2 / 3, "b": 1 / 3}
    assert column.sets["training"].missing == 1
    assert column.shifts["validation"].total_variation == pytest.approx(2 / 3)
    assert column.shifts["validation"].absent_classes == ["a"]
    assert found.warnings == [
        "values: the validation set holds one class only",
        "values: the validation set lacks training's class a",
    ]
    assert found.to_frame().loc["calibration", "b"] == 0.5
    assert found.shifts_frame().loc["validation", "absent_classes"] == ["a"]


def test_the_picture_pickling_and_equality():
    found = splitident.activities(TABLE, column="pIC50")
    root = ElementTree.fromstring(found.svg().split("?>", 1)[1])
    panels = [group for group in root.iter("{http://www.w3.org/2000/svg}g") if group.get("class") == "panel"]
    assert len(panels) == 1
    assert found._repr_html_().startswith('<img alt="&lt;Activities of ')
    assert pickle.loads(pickle.dumps(found)) == found
    assert found != splitident.activities(TABLE, column="active")
    assert found.report().startswith(f'{TABLE}, activity column "pIC50"')


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: splitident.activities(["+", "#", "*"], [1.0, 2.0]), "hold"),
        (
            lambda: splitident.activities(["+", "+", "*"], ["5.1", "<5", "6"]),
            'values[1]: "<5" is no number where the column\'s first value, "5.1", is one; read every value as a class'
            ' with kind="class"',
        ),
        (lambda: splitident.activities(["+", "*"], [1.0, math.inf]), "values[1]: an infinite number"),
        (
            lambda: splitident.activities(["+", "*", "#"], ["a", "b", "c"], max_classes=2),
            "allow more with max_classes=",
        ),
        (lambda: splitident.activities(TABLE, column="pic"), 'no activity column "pic" among the table\'s columns'),
        (lambda: splitident.activities(TABLE), "name it with column="),
        (
            lambda: splitident.activities(EXAMPLES / "seed1.txt", column="pIC50"),
            "for a split in another form give each record's value in values=",
        ),
        (lambda: splitident.activities(["+", "*"], [1, 2], kind="number"), 'kind is "auto" or "class"'),
        (lambda: splitident.activities(["+", "*"], [1, 2], duplicates=True), "give compounds="),
        (
            lambda: splitident.activities(["+", "*"], [1, 2], duplicates=True, compounds=["C", "C"], tolerance="2y"),
            "tolerance is a difference",
        ),
    ],
)
def test_what_cannot_be_read_right_is_refused_with_what_to_do(call, message):
    with pytest.raises(ValueError) as raised:
        call()
    assert message in str(raised.value)


@pytest.mark.parametrize(
    "values, message",
    [
        ([1.0, 2 + 1j], r"values holds complex numbers \(dtype complex128\), no activities"),
        (np.array([1, 2], dtype=np.complex64), r"values holds complex numbers \(dtype complex64\)"),
        (["a", 3j], r"values\[1\]: 3j is a complex number, which is no activity"),
        (np.array([1.5, np.complex64(3j)], dtype=object), r"values\[1\]: 3j is a complex number"),
    ],
)
def test_complex_numbers_are_refused_not_read_as_classes(values, message):
    with pytest.raises(ValueError, match="^" + message + r".*: give real numbers \(numpy\.real"):
        splitident.activities(["+", "*"], values)


# Ten records of a real split (the first of every 85 rows of docs/examples/chembl/random.csv, the
# random split of the ChEMBL set), its pIC50 with points.
REAL_SPLIT = Path(__file__).resolve().parents[2] / "tests" / "data" / "activities" / "chembl_random.csv"
DECIMAL_COMMAS = (
    'the column\'s values would be numbers if their commas were decimal points (as "5,48"); read them so with'
    ' decimal="comma"'
)


def _written(path, delimiter, marks):
    """The real split as a spreadsheet saves it: with `delimiter`, a field holding it quoted, and its
    numbers' points made commas ("all") or every other row's ("mixed")."""
    with open(REAL_SPLIT, newline="") as table:
        rows = list(csv.reader(table))
    for number, row in enumerate(rows[1:]):
        if marks == "all" or (marks == "mixed" and number % 2 == 0):
            row[2] = row[2].replace(".", ",")
    with open(path, "w", newline="") as table:
        csv.writer(table, delimiter=delimiter, lineterminator="\n").writerows(rows)
    return path


@pytest.mark.parametrize(
    "name, marks, settings, refusal",
    [
        ("split.csv", "all", {}, DECIMAL_COMMAS),
        ("split.tsv", "all", {}, DECIMAL_COMMAS),
        ("split.csv", "all", {"decimal": "comma"}, None),
        ("split.tsv", "all", {"decimal": "comma"}, None),
        ("split.csv", "mixed", {}, DECIMAL_COMMAS),
        ("split.csv", "mixed", {"decimal": "comma"}, '"5.70" holds a point, which decimal="comma" reads as neither'),
        ("split.csv", "none", {"decimal": "dot"}, 'decimal= takes point or comma, not "dot"'),
    ],
)
def test_decimal_commas_are_read_as_the_same_numbers_with_points_or_refused(tmp_path, name, marks, settings, refusal):
    table = _written(tmp_path / name, "\t" if name.endswith(".tsv") else ",", marks)
    if refusal is not None:
        with pytest.raises(ValueError) as raised:
            splitident.activities(table, column="activity", **settings)
        assert refusal in str(raised.value)
        return
    found = splitident.activities(table, column="activity", **settings).column()
    assert found.kind == "numbers"
    assert found == splitident.activities(REAL_SPLIT, column="activity").column()


def test_values_held_with_decimal_commas_are_read_with_the_comma_or_refused():
    sets, values = ["+", "+", "*", "*"], ["5,48", "6", None, "7,35"]
    with pytest.raises(ValueError, match=re.escape("values[1]: " + DECIMAL_COMMAS)):
        splitident.activities(sets, values)
    found = splitident.activities(sets, values, decimal="comma")
    assert found.column() == splitident.activities(sets, [5.48, 6.0, None, 7.35]).column()
    labels = ["active", "1,2", "active", "inactive"]
    assert splitident.activities(sets, labels).column().classes == ["active", "1,2", "inactive"]
