#pragma once

#include "cli/modes/mode.h"
#include "core/results/two_split_results.h"

namespace identity {

// The report or the table, in text, JSON or CSV, and its plot.
CliModeOutcome RunComparisonMode(const CliModeContext& context);

// Writes the results of either pairing in the format and to the files the call names.
void WriteComparison(const CliModeContext& context, const TwoSplitResults& results);

}  // namespace identity
