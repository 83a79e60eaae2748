#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/results/two_split_results.h"
#include "core/runs/diagnostic.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// The report or the table of two splits: its results, none when a diagnostic refuses the run.
struct ComparisonRun {
  std::optional<TwoSplitResults> results;
  // By compound: the compounds only one split holds, and the records left out as unreadable.
  std::vector<UnmatchedCompound> onlyInFirst = {};
  std::vector<UnmatchedCompound> onlyInSecond = {};
  std::array<std::vector<UnreadableRecord>, 2> unreadable = {};
  Diagnostics diagnostics = {};
};

// Two splits compared position by position, or with `byCompound` paired by their compounds under
// its settings. By position, splits of different lengths are refused (SizesDiffer, about split 2);
// by compound, a compound that stands again in a split under the rule to refuse, and splits with
// no compound in common; noted, what was left out and what only one split holds.
ComparisonRun RunComparison(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                            const std::optional<CompoundSettings>& byCompound, const RunControl& control);

// The size refusal of two splits of different lengths, about the second: each split's records are
// counted as lines where `splits` (when given) says they are, and as records where not.
Diagnostic SizesDifferDiagnostic(const std::string& first, const std::string& second, std::uint64_t firstCount,
                                 std::uint64_t secondCount, const SplitOpener* splits);

}  // namespace identity
