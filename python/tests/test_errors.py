"""Each failure reaches Python as its own exception type, with the file's name where there is one."""

import pytest

import splitident


@pytest.mark.parametrize(
    "split1, split2, error, filename",
    [
        ("missing.txt", "split2.txt", FileNotFoundError, "missing.txt"),
        ("split1.txt", "missing.txt", FileNotFoundError, "missing.txt"),
        ("no-folder/split.txt", "split2.txt", FileNotFoundError, "no-folder/split.txt"),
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
    ],
)
def test_bad_content_raises(worked_example, split1, split2, error, message):
    with pytest.raises(error, match=message):
        splitident.compare(split1, split2)
