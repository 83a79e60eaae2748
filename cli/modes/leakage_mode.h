#pragma once

#include "cli/modes/mode.h"

namespace identity {

// The compounds each split puts into two or more sets (--leakage).
CliModeOutcome RunLeakageMode(const CliModeContext& context);

}  // namespace identity
