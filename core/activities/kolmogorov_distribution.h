#pragma once

#include <cstdint>

namespace identity {

// The upper tail of the one-sided Kolmogorov–Smirnov statistic of `n` points, P(D_n+ >= x), by
// the Birnbaum–Tingey sum (its terms as binomial probabilities by Loader's saddle-point form, so
// each keeps its precision), and beyond 10^6 points by the same approximation SciPy's smirnov uses.
double SmirnovUpperTail(std::int64_t n, double x);

// The upper tail of the two-sided one-sample statistic, P(D_n >= x), choosing the method by n and
// x as Simard and L'Ecuyer advise and SciPy's kstwo.sf does: exact near the ends, the Durbin
// matrix (Marsaglia–Tsang–Wang), Pomeranz's recursion, twice the one-sided tail, or Pelz–Good.
double KolmogorovUpperTail(std::int64_t n, double x);

}  // namespace identity
