#pragma once

#include <optional>

#include "cli/modes/mode.h"

namespace identity {

// A split whose form does not fit the way the call pairs it, as a wrong call (exit 2) before
// anything is compared: a folder of per-set compound files has no line order to compare by
// position (--activities reads each set file's columns), and index lists name no compounds to
// pair by compound, look for in two sets or fingerprint (unless --compounds gives them theirs,
// which a split of another form refuses).
std::optional<CliModeOutcome> SplitFormMismatch(const CliOptions& options, const SplitForms& splits);

}  // namespace identity
