"""Says how large the key cache of the SMILES rows grew: its entries, its bytes, and its bytes per
10^5 molecules keyed, as a line under the benchmark's table.

    python3 bench/cache_size.py CACHE_FILE LABEL
"""
import os
import sqlite3
import sys


def main():
    path, label = sys.argv[1], sys.argv[2]
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as database:
        entries = database.execute("SELECT count(*) FROM keys").fetchone()[0]
    size = os.path.getsize(path)
    print(f"\nThe key cache after the `--cache` rows of {label}: {entries} entries (the distinct compound "
          f"texts of both tables) in {size / 1e6:.3g} MB, {size / entries:.0f} bytes an entry, "
          f"{size / entries * 1e5 / 1e6:.3g} MB per 10^5 molecules.")


if __name__ == "__main__":
    main()
