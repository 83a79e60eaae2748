#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/similarity/fingerprint_set.h"
#include "core/similarity/search_kernel_set.h"

namespace identity::similarity {

// Reference fingerprints in ascending order of bit count (equal counts in the caller's order), each
// with the caller's index: a search meets the references whose bit counts come nearest a query's
// first, and passes over those whose bit count alone keeps them too far. Held as ReferenceView
// describes: word by word in blocks of kLanes, so that a vector register loads one word of several
// references, and padded with fingerprints of no bit set.
class SortedReferences {
 public:
  // Takes the words of `references` over: pass it moved, and the fingerprints are held once.
  explicit SortedReferences(FingerprintSet references);

  std::size_t Size() const { return size_; }
  std::size_t Bits() const { return wordsEach_ * 64; }
  std::uint32_t BitCount(std::size_t position) const { return bitCounts_[position]; }
  std::uint32_t CallerIndex(std::size_t position) const { return callerIndex_[position]; }
  // The first position whose bit count is at least `bitCount`; Size() when there is none.
  std::size_t FirstWithAtLeast(std::uint64_t bitCount) const;
  // The position of the caller's first reference (index 0).
  std::size_t PositionOfFirst() const { return positionOfFirst_; }
  ReferenceView View() const;

 private:
  std::size_t size_;
  std::size_t wordsEach_;
  std::vector<std::uint64_t> wholeBlocks_;
  std::vector<std::uint64_t> lastBlocks_;
  std::vector<std::uint32_t> bitCounts_;
  std::vector<std::uint32_t> callerIndex_;
  std::size_t positionOfFirst_ = 0;
};

}  // namespace identity::similarity
