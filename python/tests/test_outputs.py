"""The report and the JSON fields against the programs' own, and a file split against its array form."""

import json
import subprocess

import numpy as np
import pytest

import splitident


def test_report_is_the_results_file_byte_for_byte(worked_example):
    report = splitident.compare("split1.txt", "split2.txt").report()
    assert report.encode("utf-8", "surrogateescape") == (worked_example / "results.txt").read_bytes()


def test_to_dict_is_identity_cli_json(worked_example, identity_cli):
    printed = subprocess.run(
        [identity_cli, "--table", "--format=json", "split1.txt", "split2.txt"], check=True, capture_output=True
    ).stdout
    assert splitident.compare("split1.txt", "split2.txt").to_dict() == json.loads(printed)


def test_plot_is_identity_cli_plot(worked_example, identity_cli, tmp_path):
    plot = tmp_path / "plot.svg"
    subprocess.run(
        [identity_cli, "--table", f"--plot={plot}", "split1.txt", "split2.txt"], check=True, capture_output=True
    )
    compared = splitident.compare("split1.txt", "split2.txt")
    assert compared.svg() == plot.read_text()


@pytest.mark.parametrize("form", ["list of str", "uint8 array", "S1 array", "Split"])
def test_a_file_split_and_its_array_form_agree(worked_example, form):
    # The marker of each line: its first byte.
    markers = [
        np.frombuffer(b"".join(line[:1] for line in (worked_example / name).read_bytes().splitlines()), np.uint8)
        for name in ("split1.txt", "split2.txt")
    ]
    given = {
        "list of str": lambda m: [chr(b) for b in m],
        "uint8 array": lambda m: m,
        "S1 array": lambda m: m.view("S1"),
        "Split": lambda m: splitident.Split(m),
    }[form]
    from_files = splitident.compare("split1.txt", "split2.txt")
    from_arrays = splitident.compare(given(markers[0]), given(markers[1]))
    assert from_arrays.records == from_files.records
    np.testing.assert_array_equal(from_arrays.table, from_files.table)
    assert from_arrays.sets == from_files.sets
    assert from_arrays.to_dict()["sets"] == from_files.to_dict()["sets"]


def test_pairwise_matrices(worked_example):
    result = splitident.pairwise(["split1.txt", "split2.txt", "split1.txt"])
    two = splitident.compare("split1.txt", "split2.txt")
    assert result["names"] == ["split1.txt", "split2.txt", "split1.txt"]
    assert result["agreement"][0, 1] == pytest.approx(100 * two.agreement / two.records)
    assert result["kappa"][0, 1] == two.kappa
    assert result["agreement"][0, 2] == 100.0
    assert result["agreement"].shape == result["kappa"].shape == (3, 3)
