#pragma once

#include "cli/modes/mode.h"

namespace identity {

// What each set of each split measures in its activity columns (--activities).
CliModeOutcome RunActivitiesMode(const CliModeContext& context);

}  // namespace identity
