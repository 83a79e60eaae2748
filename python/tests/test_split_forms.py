"""Splits given in every form: files as identity-cli reads them, label arrays and index arrays."""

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
        (lambda: splitident.compare(["fold3"], ["train"]), ValueError, 'unknown set label "fold3"; map it with labels=$'),
        (lambda: splitident.compare(["a"], ["a"], labels="a"), ValueError, "is no list of LABEL=SET"),
        (lambda: splitident.compare(FORMS / "split.csv", MARKERS), ValueError, 'unknown set label "inv"; map it with labels=$'),
    ],
)
def test_bad_splits_raise(call, error, message):
    with pytest.raises(error, match=message):
        call()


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
    assert found["compounds"] == 3 and not found["in_several_sets"]
    assert [str(warning.message) for warning in warned] == [
        f"{folder}: read test_smiles.csv, train_smiles.csv; passed over test_preds.csv, test_scores.json, train_full.csv",
        f'{folder}: compounds read from column 1, "smiles"',
    ]
    assert warned[0].filename == __file__
