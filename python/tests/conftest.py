import os
import shutil
from pathlib import Path

import pytest

DATA = Path(__file__).resolve().parents[2] / "tests" / "data"


@pytest.fixture
def worked_example(monkeypatch):
    """The worked example's folder as the working directory, so that its splits go by their plain names."""
    monkeypatch.chdir(DATA / "worked_example")
    return DATA / "worked_example"


@pytest.fixture
def identity_cli():
    """identity-cli as the test command built it (IDENTITY_CLI), else the one on the PATH."""
    program = os.environ.get("IDENTITY_CLI") or shutil.which("identity-cli")
    if not program:
        pytest.fail("set IDENTITY_CLI to the identity-cli to compare with")
    return program
