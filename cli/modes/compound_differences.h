#pragma once

#include "cli/modes/mode.h"

namespace identity {

// --differences --match=compound: the compounds both splits hold in other sets, in split 1's
// record order, then every compound only one split holds, split 1's first.
CliModeOutcome RunCompoundDifferences(const CliModeContext& context);

}  // namespace identity
