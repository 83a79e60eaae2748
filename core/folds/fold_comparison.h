#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/folds/fold_matching.h"
#include "core/folds/fold_table.h"

namespace identity {

// Two fold assignments compared whatever their folds are numbered: the table, the best matching
// and the records on its pairs.
struct FoldComparison {
  FoldTable table;
  std::vector<MatchedFolds> matching;
  std::uint64_t matched = 0;

  // The share of the records with a fold in both that lie on matched pairs; none without such records.
  std::optional<double> Agreement() const;

  bool operator==(const FoldComparison&) const = default;
};

// Throws std::invalid_argument as TallyFolds and BestMatching do.
FoldComparison CompareFolds(const FoldAssignment& first, const FoldAssignment& second);

}  // namespace identity
