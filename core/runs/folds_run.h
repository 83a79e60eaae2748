#pragma once

#include <optional>
#include <string>

#include "core/folds/fold_comparison.h"
#include "core/runs/diagnostic.h"

namespace identity {

// Two fold assignments of one record list compared fold by fold; none when their lengths differ
// (SizesDiffer, about the second) or one has more folds than can be matched (TooManyFolds).
struct FoldsRun {
  std::optional<FoldComparison> comparison;
  Diagnostics diagnostics;
};

// The names are the assignments' as given, for the messages.
FoldsRun RunFoldComparison(const std::string& name1, const std::string& name2, const FoldAssignment& first,
                           const FoldAssignment& second);

}  // namespace identity
