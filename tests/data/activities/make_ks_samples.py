"""Writes ks_samples.tsv and kolmogorov_tail.tsv: what NumPy and SciPy compute on samples that the
test draws again itself, and the one-sample distribution's upper tail at points chosen to reach
each of its methods. A sample is `size` values (LCG(seed) >> 33) % modulus / 1024 + shift / 8,
exact in a double, so that both sides hold the same numbers; a small modulus makes ties.
Run once with Debian's python3-scipy: /usr/bin/python3 make_ks_samples.py"""
import numpy as np
from scipy import stats

MASK = (1 << 64) - 1


def sample(size, seed, modulus, shift):
    state = seed
    values = []
    for _ in range(size):
        state = (state * 6364136223846793005 + 1442695040888963407) & MASK
        values.append(((state >> 33) % modulus) / 1024 + shift / 8)
    return np.array(values)


# size1 seed1 shift1 size2 seed2 shift2 modulus: exact with equal and unequal sizes, with ties,
# identical samples, and beyond 10000 values the asymptotic p-value at few and many points.
CASES = [
    (5, 1, 0, 7, 2, 0, 100000), (10, 3, 0, 10, 4, 40, 100000), (50, 5, 0, 60, 6, 3, 100000),
    (200, 7, 0, 300, 8, 1, 100000), (1000, 9, 0, 1000, 10, 2, 100000), (997, 11, 0, 1500, 12, 0, 100000),
    (3000, 13, 0, 7000, 14, 1, 100000), (400, 15, 0, 600, 16, 0, 20), (64, 17, 0, 48, 18, 1, 8),
    (300, 19, 0, 300, 19, 0, 100000), (10000, 20, 0, 2500, 21, 1, 100000), (1, 22, 0, 1, 23, 0, 100000),
    (12000, 24, 0, 5, 25, 30, 100000), (12000, 26, 0, 50, 27, 5, 100000), (12000, 28, 0, 130, 29, 3, 100000),
    (20000, 30, 0, 3000, 31, 2, 100000), (15000, 32, 0, 15000, 33, 1, 100000), (15000, 34, 0, 15000, 35, 40, 100000),
    (30000, 36, 0, 900, 37, 0, 100000), (11000, 38, 0, 9000, 39, 0, 30),
]

with open("ks_samples.tsv", "w") as out:
    out.write("size1\tseed1\tshift1\tsize2\tseed2\tshift2\tmodulus\tstatistic\tpvalue\t"
              "q1\tmedian\tq3\tmean\tstd\n")
    for size1, seed1, shift1, size2, seed2, shift2, modulus in CASES:
        first = sample(size1, seed1, modulus, shift1)
        second = sample(size2, seed2, modulus, shift2)
        result = stats.ks_2samp(first, second)
        q1, median, q3 = np.percentile(second, [25, 50, 75])
        std = np.std(second, ddof=1) if size2 > 1 else float("nan")
        row = [size1, seed1, shift1, size2, seed2, shift2, modulus]
        row += [repr(float(v)) for v in (result.statistic, result.pvalue, q1, median, q3, np.mean(second), std)]
        out.write("\t".join(str(v) for v in row) + "\n")

with open("kolmogorov_tail.tsv", "w") as out:
    out.write("n\tx\tsf\n")
    for n in (1, 2, 5, 20, 100, 140, 141, 500, 5000, 100001, 1500000):
        for x in (0.0004, 0.001, 0.004, 0.01, 0.05, 0.1, 0.2, 0.3, 0.45, 0.6, 0.9):
            out.write(f"{n}\t{x!r}\t{float(stats.kstwo.sf(x, n))!r}\n")
