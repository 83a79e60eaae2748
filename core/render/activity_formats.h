#pragma once

#include <string>
#include <vector>

#include "core/render/output_format.h"
#include "core/results/activity_results.h"

namespace identity {

// --activities: per split and activity column, each set's values (numbers: count, missing,
// quartiles, mean, sample standard deviation; classes: each class's count and share) and each
// held-out set against training, with warnings in words; as text, one JSON document, or CSV lines
// of split, column, set, measure, class and value.
std::string ActivityOutput(OutputFormat format, const std::vector<SplitActivities>& splits);

}  // namespace identity
