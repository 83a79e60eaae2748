#pragma once

#include "cli/modes/mode.h"

namespace identity {

// The report or the table over the compounds both splits hold, paired by compound (--match=compound).
CliModeOutcome RunCompoundComparison(const CliModeContext& context);

}  // namespace identity
