#pragma once

#include <string>

#include "core/results/similarity_results.h"

namespace identity {

// The held-out compounds' similarities to their nearest training compounds as an SVG chart of
// their cumulative distribution: x the similarity from 0 to 1, y the share of a held-out set's
// compounds at or below it, one curve per split and held-out set with a legend, dashed lines at
// the thresholds, the fingerprint in the title.
std::string SimilarityPlotSvg(const SimilarityResults& results);

}  // namespace identity
