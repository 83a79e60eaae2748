#pragma once

#include <string>

#include "core/results/two_split_results.h"

namespace identity {

// The same as CSV: one line per row of the report (and, with `withTable`, one for no set); by
// compound every line ends with the counts of unmatched compounds (and of unreadable records when
// they are skipped) of both splits.
std::string FiguresCsv(const TwoSplitResults& results, bool withTable);

}  // namespace identity
