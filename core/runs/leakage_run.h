#pragma once

#include <string>
#include <vector>

#include "core/results/named_leakage.h"
#include "core/runs/diagnostic.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// The compounds each split puts into two or more sets, each split's records on the control's base;
// noted, the unreadable records left out and each split that leaks.
struct LeakageRun {
  std::vector<NamedLeakage> splits;
  Diagnostics diagnostics;
};

// Every split the names stand for (EverySplit) is looked at on its own.
LeakageRun RunLeakage(const std::vector<std::string>& splits, const SplitOpener& opener,
                      const CompoundSettings& settings, const RunControl& control);

}  // namespace identity
