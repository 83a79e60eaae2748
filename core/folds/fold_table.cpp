/*
 * Counts records by their pair of folds in two assignments, checking each fold on the way. A
 * record lands either in one table cell or in one of three separate counters, so the cells and
 * counters together add up to the number of records.
 */
#include "core/folds/fold_table.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace identity {

namespace {

// Whether a record has a fold in `assignment`; a fold it cannot hold throws.
bool HasFold(const FoldAssignment& assignment, std::int64_t fold) {
  // Comes before the range check, which would reject kNoFold as negative.
  if (fold == FoldAssignment::kNoFold) return false;
  if (fold < 0 || static_cast<std::uint64_t>(fold) >= assignment.folds)
    throw std::invalid_argument("fold " + std::to_string(fold) + " outside an assignment of " +
                                std::to_string(assignment.folds) + " folds");
  return true;
}

}  // namespace

std::uint64_t FoldTable::InBoth() const { return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}); }

FoldTable TallyFolds(const FoldAssignment& first, const FoldAssignment& second) {
  if (first.fold.size() != second.fold.size())
    throw std::invalid_argument("fold assignments of " + std::to_string(first.fold.size()) + " and " +
                                std::to_string(second.fold.size()) + " records");
  FoldTable table{first.folds, second.folds, std::vector<std::uint64_t>(first.folds * second.folds), 0, 0, 0};
  for (std::size_t record = 0; record < first.fold.size(); ++record) {
    const std::int64_t row = first.fold[record], column = second.fold[record];
    // Both folds are checked before branching, so an invalid second fold throws even when the
    // first is kNoFold.
    const bool inFirst = HasFold(first, row), inSecond = HasFold(second, column);
    // With 3 columns, row 1 and column 2 give index 1 * 3 + 2 = 5.
    if (inFirst && inSecond)
      ++table.counts[static_cast<std::size_t>(row) * table.columns + static_cast<std::size_t>(column)];
    else if (inFirst)
      ++table.onlyInFirst;
    else if (inSecond)
      ++table.onlyInSecond;
    else
      ++table.inNeither;
  }
  return table;
}

}  // namespace identity
