#pragma once

#include <string>

#include "core/results/two_split_results.h"

namespace identity {

// The table with its totals, kappa and Jaccard, laid out for reading.
std::string TableText(const TwoSplitResults& results);

}  // namespace identity
