#pragma once

#include <string>
#include <vector>

#include "core/results/activity_results.h"

namespace identity {

// The activities of splits as an SVG picture: a row per activity column, in it a panel per split
// on one value axis, and in a panel a place per set, training first. A number column's set is a box
// from the lower to the upper quartile with a line at the median, whiskers to the least and the
// greatest value and a diamond at the mean; a class column's set a bar of its class shares. Boxes,
// bars and panels are groups of class "box", "bar" and "panel" whose title gives their figures; in a
// box, the rectangle is of class "quartiles", the lines "median" and "whisker".
std::string ActivityPlotSvg(const std::vector<SplitActivities>& splits);

}  // namespace identity
