#pragma once

#include <string>

#include "core/results/two_split_results.h"

namespace identity {

// The report's figures (and, with `withTable`, the table, kappa and Jaccard) as one JSON document.
std::string FiguresJson(const TwoSplitResults& results, bool withTable);

}  // namespace identity
