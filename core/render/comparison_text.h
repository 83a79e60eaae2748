#pragma once

#include <string>

#include "core/render/output_format.h"
#include "core/results/two_split_results.h"

namespace identity {

// The report or, `withTable`, the table of two splits in `format`: as text the 28-line report or
// the table, else the figures as JSON or CSV.
std::string ComparisonText(const TwoSplitResults& results, OutputFormat format, bool withTable);

}  // namespace identity
