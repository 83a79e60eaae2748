#pragma once

#include <optional>
#include <string>

#include "core/results/compound_check.h"
#include "core/runs/diagnostic.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// Whether two splits list the same compounds in the same order: none when their lengths differ
// (SizesDiffer refuses); other compounds are noted (CompoundsDiffer, about split 2).
struct CompoundCheckRun {
  std::optional<CompoundCheck> check;
  Diagnostics diagnostics;
};

CompoundCheckRun RunCompoundCheck(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundSettings& settings, const RunControl& control);

}  // namespace identity
