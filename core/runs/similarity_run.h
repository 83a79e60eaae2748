#pragma once

#include <string>
#include <vector>

#include "core/compare/held_out_similarity.h"
#include "core/results/similarity_results.h"
#include "core/runs/diagnostic.h"
#include "core/runs/run_control.h"

namespace identity {

struct SimilaritySettings {
  MorganFingerprint fingerprint;
  std::vector<double> thresholds;
  std::size_t top = 0;
  std::size_t maxAtoms = kDefaultMaxAtoms;
  bool skipUnreadable = false;
  NearestSearch nearest = {};  // empty: the search here
};

// Each split's held-out compounds and their nearest training compounds, summarised, their records
// on the control's base; noted, the unreadable records left out, which `unreadable` holds by split
// on that base too.
struct SimilarityRun {
  SimilarityResults results;
  std::vector<std::vector<UnreadableRecord>> unreadable;
  Diagnostics diagnostics;
};

// Every split the names stand for (EverySplit) is searched on its own. Without RDKit every compound is unreadable: the run ends at the first, which says why, rather
// than leave them all out.
SimilarityRun RunSimilarity(const std::vector<std::string>& splits, const SplitOpener& opener,
                            const SimilaritySettings& settings, const RunControl& control);

}  // namespace identity
