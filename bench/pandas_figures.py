"""The figures of two splits written as CSV tables with a set-label column, as a modeller would
compute them with pandas:  python3 bench/pandas_figures.py SPLIT1.csv SPLIT2.csv"""
import sys

import pandas as pd

SETS = {"train": "Training set", "val": "Calibration set", "test": "Validation set"}


def print_figures(first, second):
    """The report's figures of two equally long Series of set labels, paired by position."""
    print(f"{'':<24} {'N1':>10} {'N2':>10} {'Naverage':>12} {'Identical':>10} {'Identical %':>12}")
    same = first.values == second.values
    identical = int(same.sum())  # rows in no set count when both splits leave them out, as in the report
    print(f"{'Total':<24} {len(first):10d} {len(second):10d} {len(first):12.2f} {identical:10d} {100 * identical / len(first):12.1f}")
    for label, name in SETS.items():
        n1, n2 = int((first == label).sum()), int((second == label).sum())
        both = int((same & (first.values == label)).sum())
        naverage = (n1 + n2) / 2
        print(f"{name:<24} {n1:10d} {n2:10d} {naverage:12.2f} {both:10d} {100 * both / naverage if naverage else 0:12.1f}")


if __name__ == "__main__":
    first = pd.read_csv(sys.argv[1], usecols=["split"], dtype=str, keep_default_na=False)["split"].str.lower()
    second = pd.read_csv(sys.argv[2], usecols=["split"], dtype=str, keep_default_na=False)["split"].str.lower()
    if len(first) != len(second):
        sys.exit(f"Sizes of lists are different: First contains {len(first)} lines, Second contains {len(second)} lines")
    print_figures(first, second)
