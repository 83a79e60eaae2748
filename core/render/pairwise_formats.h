#pragma once

#include <string>

#include "core/results/pairwise_results.h"

namespace identity {

// The two matrices, agreement (%) and Cohen's kappa, laid out for reading; by compound, the
// matrix of the compounds both splits of a pair hold before them. In JSON and CSV, by compound,
// the paired and unmatched counts too. A pair that compares no record (no compound in common) has
// "n/a" for its texts, null or empty numbers.
std::string PairwiseText(const PairwiseResults& results);
std::string PairwiseJson(const PairwiseResults& results);
// One CSV line per pair of different splits, each pair once.
std::string PairwiseCsv(const PairwiseResults& results);

}  // namespace identity
