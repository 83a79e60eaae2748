#pragma once

#include "cli_mode.h"

namespace identity {

// The agreement and kappa of every pair of two or more splits.
CliModeOutcome RunPairwiseMode(const CliModeContext& context);

}  // namespace identity
