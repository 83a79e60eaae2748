#pragma once

#include "cli/modes/mode.h"

namespace identity {

// The report or the table, in text, JSON or CSV, and its plot.
CliModeOutcome RunComparisonMode(const CliModeContext& context);

}  // namespace identity
