"""Splits given in every form: files as identity-cli reads them, label arrays and index arrays."""

import gzip

import numpy as np
import pytest

import splitident
from conftest import DATA

FORMS = DATA / "split_forms"
LABELS = "train=+,inv=-,val=#,test=*"  # the fixtures' own labels, as their command-line test maps them
MARKERS = [line[:1] for line in (FORMS / "split.txt").read_text().splitlines()]


@pytest.mark.parametrize("form", ["split.csv", "split.json", "split"])
def test_every_file_form_gives_the_markers_of_the_marker_file(form):
    compared = splitident.compare(FORMS / form, FORMS / "split.txt", labels=LABELS)
    assert compared.agreement == compared.records == len(MARKERS)
    assert splitident.compare(FORMS / form, MARKERS, labels=LABELS).agreement == len(MARKERS)


@pytest.mark.parametrize(
    "labels, mapping, markers",
    [
        (["train", " Training ", "val", "VALID", "calibration", "test", "holdout", ""], None, "++###**"),
        (["fold1", "fold2", ""], "fold1=training,fold2=validation", "+*"),
        (["fold a", "Fold B "], "fold a=+,fold b=-", "+-"),
    ],
)
def test_label_arrays_map_as_the_command_line_maps(labels, mapping, markers):
    compared = splitident.compare(labels, list(markers) + ["."] * (len(labels) - len(markers)), labels=mapping)
    assert compared.agreement == len(labels)


@pytest.mark.parametrize(
    "rows",
    [np.arange(0, 10**6, 2, dtype=np.int32), np.arange(0, 10**6, 2), np.arange(10**6) % 2 == 0],
    ids=["int32", "int64", "mask"],
)
def test_index_arrays_are_read_where_they_are(rows):
    import tracemalloc

    tracemalloc.start()
    split = splitident.from_indices(10**6, test=rows)
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    assert split.markers[:4].tobytes() == b"*.*."
    # The split's markers and, for a mask, its rows as int64: no copy of int32 rows as int64.
    assert peak < 10**6 + (4 * 10**6 if rows.dtype == bool else 0) + 10**5


def test_index_arrays_give_the_split_they_describe():
    split = splitident.from_indices(
        7, train=np.array([0, 1, 2]), val=[3], test=np.array([4, 5], np.uint32), name="seed 1"
    )
    assert split.markers.tobytes() == b"+++#**."
    assert split.name == "seed 1"
    compared = splitident.compare(split, ["+", "+", "+", "#", "*", "*", "."])
    assert compared.agreement == 7
    assert "seed 1" in compared.report()
    assert compared.sets["validation"].first == 2


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda: splitident.from_indices(3, train=[0, 3]), ValueError, "row 3 is not below the 3 records of n$"),
        (lambda: splitident.from_indices(3, train=[-1]), ValueError, "row -1 is negative"),
        (lambda: splitident.from_indices(3, train=[0], test=[0]), ValueError, 'row 0 is also in "train"'),
        (lambda: splitident.from_indices(3, train=[0.5]), TypeError, "row numbers are integers"),
        (lambda: splitident.from_indices(-1), ValueError, "n is the number of records, not -1"),
        (lambda: splitident.from_indices(3.0), TypeError, "n is the number of records, an integer, not float"),
        (lambda: splitident.from_indices(3, test=[[0], [1]]), ValueError, r"not an array of shape \(2, 1\)"),
        (lambda: splitident.from_indices(3, test=[True]), ValueError, "a mask is one bool per record, 1 for the 3"),
        # Numbers beyond int64 are said as given, neither wrapped nor left to the signature.
        (
            lambda: splitident.from_indices(3, train=np.array([0, 1 << 63], dtype=np.uint64)),
            ValueError,
            "row 9223372036854775808 is not below the 3 records of n$",
        ),
        (
            lambda: splitident.from_indices(1 << 70),
            ValueError,
            "the 1180591620717411303424 records given are more than the 4294967296 a split of index lists can have",
        ),
        (
            lambda: splitident.compare(["fold3"], ["train"]),
            ValueError,
            'unknown set label "fold3"; map it with labels=$',
        ),
        (lambda: splitident.compare(["a"], ["a"], labels="a"), ValueError, "is no list of LABEL=SET"),
        (
            lambda: splitident.compare(["a"], ["a"], labels={"a": "test"}),
            ValueError,
            "SET one of [+] - # [*] training invisible_training invisible calibration validation no_set none$",
        ),
        (
            lambda: splitident.compare(FORMS / "split.csv", MARKERS),
            ValueError,
            'unknown set label "inv"; map it with labels=$',
        ),
    ],
)
def test_bad_splits_raise(call, error, message):
    with pytest.raises(error, match=message):
        call()


@pytest.mark.parametrize(
    "lists, message",
    [
        (
            dict(train=[0, 1, 1]),
            r'^from_indices: "train": row 1 is listed twice in this list of the training set: list each row once$',
        ),
        (dict(train=[0], test=np.array([2, 1, 2], dtype=np.uint8)), r'^from_indices: "test": row 2 is listed twice'),
    ],
)
def test_a_row_twice_in_one_index_array_is_refused(lists, message):
    with pytest.raises(ValueError, match=message):
        splitident.from_indices(3, **lists)


def test_what_reading_a_folder_passed_over_is_a_warning(tmp_path):
    folder = tmp_path / "fold_0"
    folder.mkdir()
    for name, text in [
        ("train_smiles.csv", "smiles\nCCO\nCCN\n"),
        ("train_full.csv", "smiles,y\nCCO,1\nCCN,0\n"),
        ("test_smiles.csv", "smiles\nCCCl\n"),
        ("test_preds.csv", "smiles,y\nCCCl,0.2\n"),
        ("test_scores.json", '{"rmse": [\n0.3]}\n'),
    ]:
        (folder / name).write_text(text)
    with pytest.warns(UserWarning) as warned:
        found = splitident.leakage(folder)
    assert found.compounds == 3 and not found.in_several_sets
    assert [str(warning.message) for warning in warned] == [
        f"{folder}: read test_smiles.csv, train_smiles.csv; passed over test_preds.csv, test_scores.json, train_full.csv",
        f'{folder}: compounds read from column 1, "smiles"',
    ]
    assert warned[0].filename == __file__


@pytest.fixture
def other_files(tmp_path):
    (tmp_path / "unnamed.csv").write_text("smiles,y\nCCO,train\nCCN,test\n")
    (tmp_path / "short.json").write_text('[{"train": [0, 1], "test": [2]}]')
    return tmp_path


@pytest.mark.parametrize(
    "split, options, expected",
    [
        ("unnamed.csv", {}, "no set-label column among the header's columns: smiles, y; name one with label_column=$"),
        ("unnamed.csv", {"label_column": "y"}, 2),
        ("unnamed.csv", {"label_column": 1}, 2),  # a position from 0
        ("unnamed.csv", {"label_column": "z"}, 'no column "z" among the header\'s columns'),
        ("short.json", {"records": 2}, "row 2 is not below the 2 records of records=$"),
    ],
)
def test_file_settings_are_keyword_arguments(other_files, split, options, expected):
    given = ["+", "*"]
    if isinstance(expected, int):
        assert splitident.compare(other_files / split, given, **options).agreement == expected
    else:
        with pytest.raises(ValueError, match=expected):
            splitident.compare(other_files / split, given, **options)


# Three lines of docs/examples/chembl/random.csv saved from a data frame with its index, the first
# compound again in the test set.
LEAKED = "O=S(=O)(Nc1cccs1)c2ccc(Oc3ccccc3c4ccccc4)c(c2)C#N"
DATA_FRAME_ROWS = f"0,{LEAKED},train\n1,Cc1cnc(NS(=O)(=O)c2ccc(Oc3ccccc3c4ccccc4)c(c2)C#N)s1,test\n2,{LEAKED},test\n"


@pytest.mark.parametrize(
    "header, options, expected",
    [
        (",smi,split", {}, [LEAKED]),
        ("Unnamed: 0,SMILES,split", {}, [LEAKED]),
        ("Unnamed: 0,smiles_std,split", {"compound_column": "smiles_std"}, [LEAKED]),
        ("Unnamed: 0,smiles_std,split", {"compound_column": 1}, [LEAKED]),  # a position from 0
        (
            "Unnamed: 0,smiles_std,split",
            {},
            "no compound column among the header's columns: Unnamed: 0, smiles_std, split; name one with "
            "compound_column=$",
        ),
    ],
)
@pytest.mark.filterwarnings("ignore:.*compounds read from column")
def test_a_compound_column_is_known_by_its_name_or_given(tmp_path, header, options, expected):
    table = tmp_path / "frame.csv"
    table.write_text(header + "\n" + DATA_FRAME_ROWS)
    assert splitident.compare(table, ["+", "*", "*"]).agreement == 3  # by position the labels alone are read
    if isinstance(expected, str):
        with pytest.raises(ValueError, match=expected):
            splitident.leakage(table, **options)
    else:
        assert [leaked.compound for leaked in splitident.leakage(table, **options).in_several_sets] == expected


def test_index_lists_stand_for_the_records_given(other_files):
    compared = splitident.compare(other_files / "short.json", list("++*.."), records=5)
    assert (compared.records, compared.agreement) == (5, 5)


def test_a_deeply_nested_json_is_refused_not_a_crash(tmp_path):
    deep = tmp_path / "deep.json"
    deep.write_text("[" * 100_000 + "]" * 100_000)
    with pytest.raises(ValueError, match="nests arrays and objects more than 64 deep at byte 65"):
        splitident.compare(deep, ["+"])


def _words():
    # The marker file's compounds after their labels: read by the marker-file rules, each record's
    # marker is the label's first letter, in no set.
    lines = (FORMS / "split.txt").read_text().splitlines()
    return "".join(f"train {line.split(' ', 1)[1]}\n" for line in lines)


@pytest.mark.parametrize(
    "name, content",
    [
        ("split_table.txt", lambda: (FORMS / "split.csv").read_bytes()),
        ("split_table", lambda: (FORMS / "split.csv").read_bytes()),
        ("markers.txt.gz", lambda: gzip.compress((FORMS / "split.txt").read_bytes())),
        ("markers", lambda: gzip.compress((FORMS / "split.txt").read_bytes())),
    ],
)
def test_a_file_is_read_in_the_form_its_bytes_hold_whatever_its_name(tmp_path, name, content):
    (tmp_path / name).write_bytes(content())
    compared = splitident.compare(tmp_path / name, FORMS / "split.txt", labels=LABELS)
    assert compared.agreement == compared.records == len(MARKERS)


def test_a_marker_file_that_looks_like_none_is_refused(tmp_path):
    (tmp_path / "words.txt").write_text(_words())
    with pytest.raises(ValueError, match=r"in no set; read it as a table with identity-cli --split-format=table"):
        splitident.compare(tmp_path / "words.txt", FORMS / "split.txt")
