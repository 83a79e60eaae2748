"""The Python module against identity-cli, NumPy and pandas on one pair of marker files, timed in
one process (medians of repeated runs, warm page cache), printed as a Markdown table:

    python bench/python_module.py IDENTITY_CLI SPLIT1 SPLIT2      (an interpreter that imports splitident)
"""
import statistics
import subprocess
import sys
import time

import numpy as np
import pandas as pd

import splitident
from splitident._splits import marker_bytes

RUNS = 7


def median_seconds(work):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def pandas_figures(first_path, second_path):
    # The first byte of each line, as a modeller would get it: read the lines, take the marker, count.
    first = pd.read_csv(first_path, header=None, sep="\x01", dtype=str, quoting=3)[0].str[0]
    second = pd.read_csv(second_path, header=None, sep="\x01", dtype=str, quoting=3)[0].str[0]
    same = first.values == second.values
    return [(int((first == m).sum()), int((second == m).sum()), int((same & (first.values == m)).sum()))
            for m in "+-#*"], int(same.sum())


def main():
    cli, first, second = sys.argv[1:4]
    a, b = marker_bytes(first), marker_bytes(second)
    rows = {
        "identity-cli S1 S2 (a process)": median_seconds(
            lambda: subprocess.run([cli, first, second, "/dev/null"], check=True, stdout=subprocess.DEVNULL)),
        "splitident.compare(S1, S2), files": median_seconds(lambda: splitident.compare(first, second)),
        "splitident.compare(a, b), uint8 arrays": median_seconds(lambda: splitident.compare(a, b)),
        "numpy.count_nonzero(a == b)": median_seconds(lambda: np.count_nonzero(a == b)),
        "pandas: read both files, the same counts": median_seconds(lambda: pandas_figures(first, second)),
    }
    cli_time = rows["identity-cli S1 S2 (a process)"]
    print(f"Python module, {len(a)} records per split (median of {RUNS} runs in one process)\n")
    print("| Command | Median | / identity-cli |")
    print("|---|---:|---:|")
    for name, seconds in rows.items():
        print(f"| {name} | {seconds * 1000:.3g} ms | {seconds / cli_time:.2f} |")


if __name__ == "__main__":
    main()
