#pragma once

#include <span>

namespace identity {

struct KolmogorovSmirnov {
  double statistic = 0;  // D, the largest distance between the two empirical distribution functions
  double pValue = 1;     // two-sided
  bool exact = true;     // from the exact distribution, else the asymptotic one
};

// The two-sample Kolmogorov–Smirnov test of two sorted, non-empty samples, as SciPy's ks_2samp
// computes it by default: the exact distribution of D (Hodges' lattice paths) when neither sample
// has more than 10000 values, else the one-sample distribution at n1 n2 / (n1 + n2) points, and
// the asymptotic one too where the exact computation fails.
KolmogorovSmirnov TwoSampleKolmogorovSmirnov(std::span<const double> first, std::span<const double> second);

}  // namespace identity
