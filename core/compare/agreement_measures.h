#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/sets/split_tally.h"

namespace identity {

// Two splits side by side over the five categories (the four sets in SetMarkerTable order, then
// no set): rows split 1, columns split 2, with the total of every row and column.
struct ContingencyTable {
  std::array<std::array<std::uint64_t, kCategoryCount>, kCategoryCount> counts{};
  std::array<std::uint64_t, kCategoryCount> rowTotals{};
  std::array<std::uint64_t, kCategoryCount> columnTotals{};
  std::uint64_t records = 0;
};

ContingencyTable MakeContingencyTable(const SplitTally& tally);

// Cohen's kappa over the five categories, (po - pe) / (1 - pe): po is the share of positions whose
// two records fall into the same category (two different bytes that are no set marker agree here,
// unlike in the agreement count), pe the sum over the categories of a_k * b_k / N^2. Empty when
// pe = 1, which happens exactly when both splits put every record into one and the same category.
std::optional<double> CohenKappa(const ContingencyTable& table);

// The Jaccard index of each set, n_kk / (a_k + b_k - n_kk); empty when neither split uses the set.
std::array<std::optional<double>, kSetCount> JaccardIndices(const ContingencyTable& table);

}  // namespace identity
