#pragma once

#include "cli/modes/mode.h"

namespace identity {

// --pairwise --match=compound: every pair of splits joined by compound, each split read once.
CliModeOutcome RunCompoundPairwise(const CliModeContext& context);

}  // namespace identity
