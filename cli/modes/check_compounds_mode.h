#pragma once

#include "cli/modes/mode.h"

namespace identity {

// Whether both splits list the same compounds in the same order.
CliModeOutcome RunCheckCompoundsMode(const CliModeContext& context);

}  // namespace identity
