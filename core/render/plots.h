#pragma once

#include <string>

#include "core/render/pairwise_formats.h"
#include "core/results/two_split_results.h"

namespace identity {

// The 5 x 5 table of two splits as an SVG heat map: counts and their share of the records in the
// cells, the totals beside, kappa and Jaccard below.
std::string TablePlotSvg(const TwoSplitResults& results);
// The agreement of every pair as an SVG heat map: the percentage and kappa in each cell.
std::string PairwisePlotSvg(const PairwiseResults& results);

}  // namespace identity
