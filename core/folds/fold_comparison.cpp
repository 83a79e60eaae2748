/*
 * Tallies two fold assignments into a table, matches their folds on it and sums the records on the
 * matched pairs.
 */
#include "core/folds/fold_comparison.h"

namespace identity {

std::optional<double> FoldComparison::Agreement() const {
  const std::uint64_t inBoth = table.InBoth();
  // Avoids 0 / 0; otherwise 8 matched of 10 give 0.8.
  if (inBoth == 0) return std::nullopt;
  return static_cast<double>(matched) / static_cast<double>(inBoth);
}

FoldComparison CompareFolds(const FoldAssignment& first, const FoldAssignment& second) {
  FoldComparison comparison{TallyFolds(first, second), {}, 0};
  comparison.matching = BestMatching(comparison.table);
  comparison.matched = MatchedRecords(comparison.matching);
  return comparison;
}

}  // namespace identity
