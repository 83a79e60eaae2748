#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/folds/fold_table.h"

namespace identity {

// The most folds an assignment may have for a matching: the assignment takes time in the cube of
// the larger count, about a second at this bound.
inline constexpr std::size_t kMostMatchedFolds = 1000;

// A fold of the first assignment matched to one of the second, and the records they share.
struct MatchedFolds {
  std::size_t first = 0, second = 0;
  std::uint64_t records = 0;

  bool operator==(const MatchedFolds&) const = default;
};

// The folds of two assignments matched one to one so that the most records lie on matched pairs
// (the Hungarian assignment on the table, padded square with empty folds where the counts differ:
// the folds matched to padding are left unmatched). Pairs in order of the first fold. Tables with
// more than kMostMatchedFolds rows or columns throw std::invalid_argument.
std::vector<MatchedFolds> BestMatching(const FoldTable& table);

// The records on matched pairs.
std::uint64_t MatchedRecords(const std::vector<MatchedFolds>& matching);

}  // namespace identity
