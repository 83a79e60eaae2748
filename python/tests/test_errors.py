"""Each failure reaches Python as its own exception type, with the file's name where there is one."""

import pytest

import splitident


@pytest.mark.parametrize(
    "split1, split2, error, filename",
    [
        ("missing.txt", "split2.txt", FileNotFoundError, "missing.txt"),
        ("split1.txt", "missing.txt", FileNotFoundError, "missing.txt"),
        ("no-folder/split.txt", "split2.txt", FileNotFoundError, "no-folder/split.txt"),
        ("split*.txt", "split2.txt", FileNotFoundError, "split*.txt"),  # wildcards are refused before the look-up
        ("split1.txt", "split?.txt", FileNotFoundError, "split?.txt"),
    ],
)
def test_file_errors_name_their_file(worked_example, split1, split2, error, filename):
    with pytest.raises(error) as raised:
        splitident.compare(split1, split2)
    assert raised.value.filename == filename


@pytest.mark.parametrize(
    "split1, split2, error, message",
    [
        (
            ["+"],
            ["+", "+"],
            ValueError,
            "Sizes of lists are different: First contains 1 lines, Second contains 2 lines",
        ),
        ("split1.txt", ["+"], ValueError, "Sizes of lists are different"),
        ([[b"+"]], [[b"+"]], ValueError, "one marker per record"),
        (".", "split2.txt", ValueError, "no index file named train"),
        ([1.5], [1.5], ValueError, "float64 values are no set markers: map them to sets with labels="),
        ("-", "split2.txt", ValueError, "'-' is standard input to identity-cli, which splitident does not read"),
    ],
)
def test_bad_content_raises(worked_example, split1, split2, error, message):
    with pytest.raises(error, match=message):
        splitident.compare(split1, split2)


def test_a_file_whose_name_holds_a_wildcard_is_refused_in_words(tmp_path):
    named = tmp_path / "fold*.txt"
    named.write_text("+\n")
    with pytest.raises(OSError, match=r"the name holds \* or \?") as raised:
        splitident.compare(named, ["+"])
    assert (type(raised.value), raised.value.filename) == (OSError, str(named))
