#pragma once

#include "cli/modes/mode.h"

namespace identity {

// Every position whose set markers differ, with both records.
CliModeOutcome RunDifferencesMode(const CliModeContext& context);

}  // namespace identity
