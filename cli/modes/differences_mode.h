#pragma once

#include "cli_mode.h"

namespace identity {

// Every position whose set markers differ, with both records.
CliModeOutcome RunDifferencesMode(const CliModeContext& context);

}  // namespace identity
