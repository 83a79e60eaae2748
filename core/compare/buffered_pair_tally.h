#pragma once

#include <cstddef>
#include <vector>

#include "core/sets/split_tally.h"

namespace identity {

// Tallies pairs of markers that come one at a time, in pieces, by the same kernels as the
// positional comparison. Flush before the tally is read.
class BufferedPairTally {
 public:
  explicit BufferedPairTally(SplitTally& tally) : tally_(tally) {}
  void Add(unsigned char first, unsigned char second) {
    first_.push_back(first);
    second_.push_back(second);
    if (first_.size() == kPiece) Flush();
  }
  void Flush();

 private:
  static constexpr std::size_t kPiece = 4096;
  SplitTally& tally_;
  std::vector<unsigned char> first_, second_;
};

}  // namespace identity
