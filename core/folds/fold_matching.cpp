#include "core/folds/fold_matching.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace identity {

namespace {

// The Hungarian assignment with potentials on an n x n cost matrix (row by row), least total cost:
// for each row its column. Rows and columns are numbered from 1 inside, 0 standing for "none yet".
std::vector<std::size_t> LeastCostAssignment(std::size_t n, const std::vector<std::int64_t>& cost) {
  constexpr std::int64_t kInfinity = std::numeric_limits<std::int64_t>::max();
  std::vector<std::int64_t> rowPotential(n + 1), columnPotential(n + 1);
  std::vector<std::size_t> rowOfColumn(n + 1), way(n + 1);
  for (std::size_t row = 1; row <= n; ++row) {
    rowOfColumn[0] = row;
    std::size_t column = 0;
    std::vector<std::int64_t> least(n + 1, kInfinity);
    std::vector<bool> used(n + 1, false);
    do {  // grow the tree of alternating paths from `row` until it reaches a free column
      used[column] = true;
      const std::size_t from = rowOfColumn[column];
      std::int64_t delta = kInfinity;
      std::size_t next = 0;
      for (std::size_t to = 1; to <= n; ++to) {
        if (used[to]) continue;
        const std::int64_t reduced = cost[(from - 1) * n + (to - 1)] - rowPotential[from] - columnPotential[to];
        if (reduced < least[to]) {
          least[to] = reduced;
          way[to] = column;
        }
        if (least[to] < delta) {
          delta = least[to];
          next = to;
        }
      }
      for (std::size_t to = 0; to <= n; ++to) {
        if (used[to]) {
          rowPotential[rowOfColumn[to]] += delta;
          columnPotential[to] -= delta;
        } else {
          least[to] -= delta;
        }
      }
      column = next;
    } while (rowOfColumn[column] != 0);
    do {  // turn the path around
      const std::size_t previous = way[column];
      rowOfColumn[column] = rowOfColumn[previous];
      column = previous;
    } while (column != 0);
  }
  std::vector<std::size_t> columnOfRow(n);
  for (std::size_t column = 1; column <= n; ++column) columnOfRow[rowOfColumn[column] - 1] = column - 1;
  return columnOfRow;
}

}  // namespace

std::vector<MatchedFolds> BestMatching(const FoldTable& table) {
  if (table.rows > kMostMatchedFolds || table.columns > kMostMatchedFolds)
    throw std::invalid_argument("folds are matched for at most " + std::to_string(kMostMatchedFolds) +
                                " folds in an assignment");
  const std::size_t n = std::max(table.rows, table.columns);
  // Most records is least cost at the negated counts; padding costs nothing.
  std::vector<std::int64_t> cost(n * n, 0);
  for (std::size_t row = 0; row < table.rows; ++row)
    for (std::size_t column = 0; column < table.columns; ++column)
      cost[row * n + column] = -static_cast<std::int64_t>(table.At(row, column));
  const std::vector<std::size_t> columnOfRow = LeastCostAssignment(n, cost);
  std::vector<MatchedFolds> matching;
  for (std::size_t row = 0; row < table.rows; ++row)
    if (columnOfRow[row] < table.columns)
      matching.push_back({row, columnOfRow[row], table.At(row, columnOfRow[row])});
  return matching;
}

std::uint64_t MatchedRecords(const std::vector<MatchedFolds>& matching) {
  return std::accumulate(matching.begin(), matching.end(), std::uint64_t{0},
                         [](std::uint64_t sum, const MatchedFolds& pair) { return sum + pair.records; });
}

}  // namespace identity
