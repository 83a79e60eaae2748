#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace identity {

// A k-fold assignment: each record's fold, from 0 to `folds` - 1, or kNoFold.
struct FoldAssignment {
  static constexpr std::int64_t kNoFold = -1;
  std::vector<std::int64_t> fold;
  std::size_t folds = 0;
};

// Records by their fold in the first assignment (row) and in the second (column); those without a
// fold in one or both are counted apart, never in the table.
struct FoldTable {
  std::size_t rows = 0, columns = 0;
  std::vector<std::uint64_t> counts;  // row by row
  std::uint64_t onlyInFirst = 0;      // with a fold in the first assignment alone
  std::uint64_t onlyInSecond = 0;     // with a fold in the second alone
  std::uint64_t inNeither = 0;

  std::uint64_t At(std::size_t row, std::size_t column) const { return counts[row * columns + column]; }
  std::uint64_t InBoth() const;

  bool operator==(const FoldTable&) const = default;
};

// The table of two assignments of the same records; a fold outside its assignment's count throws
// std::invalid_argument, as do assignments of different lengths.
FoldTable TallyFolds(const FoldAssignment& first, const FoldAssignment& second);

}  // namespace identity
