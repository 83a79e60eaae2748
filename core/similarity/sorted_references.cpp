#include "core/similarity/sorted_references.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace identity::similarity {

namespace {

std::vector<std::uint32_t> OrderOfBitCounts(const FingerprintSet& fingerprints) {
  std::vector<std::uint32_t> order(fingerprints.Size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::stable_sort(order.begin(), order.end(), [&fingerprints](std::uint32_t a, std::uint32_t b) {
    return fingerprints.BitCount(a) < fingerprints.BitCount(b);
  });
  return order;
}

// Writes the `count` fingerprints at `from` (one after another, up to kLanes of them) as one block,
// word by word, to `to`; lanes past `count` get no bit.
void Interleave(const std::uint64_t* from, std::size_t count, std::size_t wordsEach, std::uint64_t* to) {
  for (std::size_t k = 0; k < wordsEach; ++k)
    for (std::size_t lane = 0; lane < kLanes; ++lane)
      to[k * kLanes + lane] = lane < count ? from[lane * wordsEach + k] : 0;
}

}  // namespace

SortedReferences::SortedReferences(FingerprintSet references)
    : size_(references.Size()), wordsEach_(references.WordsEach()), callerIndex_(OrderOfBitCounts(references)) {
  references.Reorder(callerIndex_);
  positionOfFirst_ =
      static_cast<std::size_t>(std::find(callerIndex_.begin(), callerIndex_.end(), 0U) - callerIndex_.begin());
  // The padding covers a tile of kMaxTileBlocks blocks from the last block that holds a reference.
  const std::size_t whole = size_ / kLanes;
  const std::size_t padded = (whole + kMaxTileBlocks) * kLanes;
  bitCounts_.assign(references.BitCounts(), references.BitCounts() + size_);
  bitCounts_.resize(padded, 0);
  callerIndex_.resize(padded, kNoReference);

  // The whole blocks in place, one block aside at a time; the rest, and blocks of no bit after it,
  // in a small array of their own, so that the words are never held twice.
  wholeBlocks_ = references.ReleaseWords();
  const std::size_t blockWords = kLanes * wordsEach_;
  lastBlocks_.resize(kMaxTileBlocks * blockWords);
  Interleave(wholeBlocks_.data() + whole * blockWords, size_ - whole * kLanes, wordsEach_, lastBlocks_.data());
  std::vector<std::uint64_t> aside(blockWords);
  for (std::size_t block = 0; block < whole; ++block) {
    std::uint64_t* const words = wholeBlocks_.data() + block * blockWords;
    std::copy(words, words + blockWords, aside.begin());
    Interleave(aside.data(), kLanes, wordsEach_, words);
  }
  wholeBlocks_.resize(whole * blockWords);
}

std::size_t SortedReferences::FirstWithAtLeast(std::uint64_t bitCount) const {
  return static_cast<std::size_t>(
      std::lower_bound(bitCounts_.begin(), bitCounts_.begin() + static_cast<std::ptrdiff_t>(size_), bitCount,
                       [](std::uint32_t count, std::uint64_t wanted) { return count < wanted; }) -
      bitCounts_.begin());
}

ReferenceView SortedReferences::View() const {
  return {wholeBlocks_.data(), size_ / kLanes, lastBlocks_.data(), bitCounts_.data(), callerIndex_.data(), wordsEach_};
}

}  // namespace identity::similarity
