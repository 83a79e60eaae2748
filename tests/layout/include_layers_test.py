#!/usr/bin/env python3
"""include_layers.py fails a tree whose core includes a face, whose faces include each other and
whose folders include one another, and names each fault.

    include_layers_test.py PATH/include_layers.py
"""

import subprocess
import sys
from pathlib import Path

EXPECTED = [
    "core/read/reader.h:6: core/ includes cli/options.h, which it may not",
    "python/module.cpp:1: python/ includes cli/options.h, which it may not",
    "folders that include one another: cli, core/read, core/sets",
]

run = subprocess.run(
    [sys.executable, sys.argv[1], Path(__file__).parent / "faulty_tree"], capture_output=True, text=True, check=False
)
if run.returncode != 1 or run.stdout.splitlines() != EXPECTED:
    sys.exit(f"status {run.returncode}, printed:\n{run.stdout}{run.stderr}expected status 1 and:\n" + "\n".join(EXPECTED))
print("the faulty tree fails with its three faults")
