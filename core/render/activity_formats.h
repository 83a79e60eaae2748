#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/activities/activity_tolerance.h"
#include "core/render/output_format.h"
#include "core/results/activity_results.h"

namespace identity {

// --activities: per split and activity column, each set's values (numbers: count, missing,
// quartiles, mean, sample standard deviation; classes: each class's count and share) and each
// held-out set against training, with warnings in words; as text, one JSON document, or CSV lines
// of split, column, set, measure, class and value. With `duplicates`, the terms they were looked for
// under, each column's duplicates follow: how many compounds have two or more values, counted per
// pair of sets, and those whose values disagree (the first 10 in text; in CSV each line then ends
// with a record number).
struct DuplicateTerms {
  std::string identity;  // the compound identity's name
  ActivityTolerance tolerance;
};
std::string ActivityOutput(OutputFormat format, const std::vector<SplitActivities>& splits,
                           const std::optional<DuplicateTerms>& duplicates = std::nullopt);

}  // namespace identity
