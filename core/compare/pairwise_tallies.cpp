/*
 * Tallies every pair of in-memory splits by position, computing only the pairs with i <= j and
 * mirroring the rest.
 */
#include "core/compare/pairwise_tallies.h"

#include "core/compare/position_tally.h"

namespace identity {

// A count of 5 at [0][1] moves to [1][0]; the other fields are copied unchanged.
SplitTally Transposed(const SplitTally& tally) {
  SplitTally result = tally;
  for (int row = 0; row < kCategoryCount; ++row)
    for (int column = 0; column < kCategoryCount; ++column)
      result.categories[row][column] = tally.categories[column][row];
  return result;
}

std::vector<std::vector<SplitTally>> TallyEveryPair(const std::vector<StoredMarkers>& splits) {
  const std::size_t count = splits.size();
  std::vector<std::vector<SplitTally>> tallies(count, std::vector<SplitTally>(count));
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i; j < count; ++j) {
      // Fresh replays for each pair, since tallying reads both to their end, even when i equals j.
      StoredMarkers::Replay first(splits[i]);
      StoredMarkers::Replay second(splits[j]);
      tallies[i][j] = TallyPositions(first, second).tally;
      tallies[j][i] = Transposed(tallies[i][j]);  // the other way round is the same positions, mirrored
    }
  }
  return tallies;
}

}  // namespace identity
