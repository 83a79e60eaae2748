"""The nearest reference of each query by RDKit's Python module, as a modeller's script finds it:
one BulkTanimotoSimilarity call per query over every reference, and the highest similarity taken.
Reads the fingerprints that similarity-kernels writes (one line of set bits each, the queries
first) and prints the pairs per second of this process's processor time, on one core, for the
comparison with the kernels' own rate. Run it with Debian's Python (python3-rdkit).

    /usr/bin/python3 bench/rdkit_tanimoto.py BITS_FILE QUERIES [TIMED_QUERIES [RUNS]]

QUERIES is the number of query lines in BITS_FILE; the first TIMED_QUERIES of them (all by default)
are searched RUNS times (5), and the median rate printed.
"""
import statistics
import sys
import time

from rdkit import DataStructs

BITS = 2048


def fingerprint(line):
    vector = DataStructs.ExplicitBitVect(BITS)
    vector.SetBitsFromList([int(bit) for bit in line.split()])
    return vector


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    with open(sys.argv[1]) as lines:
        fingerprints = [fingerprint(line) for line in lines]
    query_count = int(sys.argv[2])
    timed = int(sys.argv[3]) if len(sys.argv) > 3 else query_count
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    queries, references = fingerprints[:timed], fingerprints[query_count:]
    rates = []
    for _ in range(runs):
        start = time.process_time()
        nearest = [max(DataStructs.BulkTanimotoSimilarity(query, references)) for query in queries]
        rates.append(len(queries) * len(references) / (time.process_time() - start))
    print(f"rdkit     BulkTanimotoSimilarity {statistics.median(rates):9.3g}/s   "
          f"({len(nearest)} queries by {len(references)} references, median of {runs} runs)")


if __name__ == "__main__":
    main()
