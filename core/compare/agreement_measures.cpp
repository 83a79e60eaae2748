#include "core/compare/agreement_measures.h"

#include "core/numbers/nearest_double.h"

namespace identity {

ContingencyTable MakeContingencyTable(const SplitTally& tally) {
  ContingencyTable table;
  table.counts = tally.categories;
  table.records = tally.records;
  for (int row = 0; row < kCategoryCount; ++row) {
    for (int column = 0; column < kCategoryCount; ++column) {
      const std::uint64_t count = tally.categories[row][column];
      table.rowTotals[row] += count;
      table.columnTotals[column] += count;
    }
  }
  return table;
}

std::optional<double> CohenKappa(const ContingencyTable& table) {
  // With D the diagonal and S = sum a_k * b_k, kappa = (D * N - S) / (N^2 - S). Both are formed
  // exactly, so pe = 1 is told by an exact zero and no near-equal terms cancel in floating point.
  const Uint128 records = table.records;
  Uint128 diagonal = 0;
  Uint128 expected = 0;
  for (int category = 0; category < kCategoryCount; ++category) {
    diagonal += table.counts[category][category];
    expected += Uint128{table.rowTotals[category]} * table.columnTotals[category];
  }
  const Uint128 denominator = records * records - expected;
  if (denominator == 0) return std::nullopt;
  const Uint128 agreeing = diagonal * records;
  if (agreeing >= expected) return NearestDouble(agreeing - expected, denominator);
  return -NearestDouble(expected - agreeing, denominator);
}

std::array<std::optional<double>, kSetCount> JaccardIndices(const ContingencyTable& table) {
  std::array<std::optional<double>, kSetCount> indices;
  for (int set = 0; set < kSetCount; ++set) {
    const std::uint64_t both = table.counts[set][set];
    const std::uint64_t either = table.rowTotals[set] + table.columnTotals[set] - both;
    if (either != 0) indices[set] = NearestDouble(both, either);
  }
  return indices;
}

}  // namespace identity
