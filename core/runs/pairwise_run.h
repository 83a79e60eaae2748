#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/read/stored_markers.h"
#include "core/results/pairwise_results.h"
#include "core/runs/diagnostic.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// The agreement and kappa of every pair of splits: none when a diagnostic refuses the run.
struct PairwiseRun {
  std::optional<PairwiseResults> results;
  Diagnostics diagnostics;
};

// Splits held as markers, compared position by position; refused when one is of another length
// than the first (SizesDiffer, about it, counting records as `files` says when the splits were read
// from them).
PairwiseRun RunPositionPairwise(const std::vector<std::string>& names, const std::vector<StoredMarkers>& splits,
                                const SplitOpener* files = nullptr);

// Every pair of splits joined by compound, each split read once. Refused when a compound stands
// again in a split under the rule to refuse; noted, what was left out and each pair that pairs nothing.
PairwiseRun RunCompoundPairwise(const std::vector<std::string>& splits, const SplitOpener& opener,
                                const CompoundSettings& settings, const RunControl& control);

}  // namespace identity
