#pragma once

#include <optional>
#include <string>

#include "core/numbers/extended_float.h"

namespace identity {

// A percentage as the report prints it: one decimal, rounded by FormatFixed's rules.
std::string PercentText(ExtendedFloat percent);
// Cohen's kappa with four decimals, "0.0000" for a value that rounds to zero from either side,
// or "undefined".
std::string KappaText(std::optional<double> kappa);
// A Jaccard index with four decimals, or "n/a" for a set that neither split uses.
std::string JaccardText(std::optional<double> jaccard);
// A Tanimoto similarity with four decimals, or "n/a" for a figure of no compounds.
std::string SimilarityText(std::optional<double> similarity);

}  // namespace identity
