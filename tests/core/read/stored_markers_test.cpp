/*
 * Checks that StoredMarkers replays the appended bytes unchanged and in order, whatever the sizes
 * of the pieces, and that an empty piece marks the end.
 */
#include "core/read/stored_markers.h"

#include <gtest/gtest.h>

#include <string>

namespace identity {
namespace {

// More than two blocks' worth, appended in pieces that straddle the block ends, comes back whole.
TEST(StoredMarkersTest, ReplayGivesBackEveryMarkerInOrder) {
  std::string markers(2 * kLargeBlockSize + 12345, ' ');
  // The i / 1000 term shifts the five-marker cycle every 1000 markers, so misplaced stretches are
  // likelier to show: index 0 gives '+', index 1000 gives '-'.
  for (std::size_t i = 0; i < markers.size(); ++i) markers[i] = "+-#*x"[(i * 7 + i / 1000) % 5];
  StoredMarkers store;
  const auto* bytes = reinterpret_cast<const unsigned char*>(markers.data());
  // Piece sizes run 1, 4, 13, 40 and so on, never above 200003.
  for (std::size_t at = 0, piece = 1; at < markers.size(); at += piece, piece = piece * 3 % 200003 + 1)
    store.Append({bytes + at, std::min(piece, markers.size() - at)});
  EXPECT_EQ(store.Size(), markers.size());

  StoredMarkers::Replay replay(store);
  std::string replayed;
  for (auto piece = replay.NextMarkers(); !piece.empty(); piece = replay.NextMarkers())
    replayed.append(piece.begin(), piece.end());
  EXPECT_EQ(replayed, markers);
  EXPECT_TRUE(replay.NextMarkers().empty());
}

TEST(StoredMarkersTest, NothingStoredReplaysNothing) {
  StoredMarkers store;
  StoredMarkers::Replay replay(store);
  EXPECT_TRUE(replay.NextMarkers().empty());
}

}  // namespace
}  // namespace identity
