#pragma once

#include "cli/modes/mode.h"

namespace identity {

// How near each split's held-out compounds are to their nearest training compounds (--similarity).
CliModeOutcome RunSimilarityMode(const CliModeContext& context);

}  // namespace identity
