"""A variable that chooses a kernel set this processor cannot run fails the import, before any work;
one it can run changes no answer."""

import os
import platform
import subprocess
import sys

import pytest

import splitident

VARIABLES = {"IDENTITY_SCANNER": "scanner path", "IDENTITY_SIMILARITY_KERNEL": "similarity kernel"}
# A set of the other architecture, which no processor of this one runs.
FOREIGN = "avx2" if platform.machine() in ("aarch64", "arm64") else "neon"


def _compare_with(variable, value):
    """The agreement of the worked example's splits, in a Python of its own started with the variable."""
    script = "import splitident; print(splitident.compare('split1.txt', 'split2.txt').agreement)"
    env = {name: setting for name, setting in os.environ.items() if name not in VARIABLES}
    env[variable] = value
    return subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, check=False)


@pytest.mark.parametrize("variable", VARIABLES)
@pytest.mark.parametrize("value", [FOREIGN, "AVX2", "sse9"])
def test_a_set_this_processor_cannot_run_fails_the_import(worked_example, variable, value):
    run = _compare_with(variable, value)
    assert run.returncode == 1
    assert run.stdout == ""
    last = run.stderr.strip().splitlines()[-1]
    assert last.startswith(
        f"ImportError: {variable}={value} names no {VARIABLES[variable]} of this processor, which has portable"
    ), run.stderr


@pytest.mark.parametrize("variable", VARIABLES)
@pytest.mark.parametrize("value", ["portable", ""])
def test_a_set_it_runs_gives_the_same_answer(worked_example, variable, value):
    run = _compare_with(variable, value)
    assert (run.returncode, run.stderr) == (0, "")
    assert run.stdout == f"{splitident.compare('split1.txt', 'split2.txt').agreement}\n"
