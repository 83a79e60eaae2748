#pragma once

#include "cli_mode.h"

namespace identity {

// Whether both splits list the same compounds in the same order.
CliModeOutcome RunCheckCompoundsMode(const CliModeContext& context);

}  // namespace identity
