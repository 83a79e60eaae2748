#include "core/similarity/fingerprint_set.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace identity::similarity {

namespace {

// Bit counts and common-bit counts are kept in 32 bits, and a search names a fingerprint by a
// 32-bit index, one value of which means none.
constexpr std::size_t kMaxBits = std::numeric_limits<std::uint32_t>::max() / 2;
constexpr std::size_t kMaxFingerprints = std::numeric_limits<std::uint32_t>::max() - 1;

std::size_t WordsOf(std::size_t bits) {
  if (bits == 0 || bits % 64 != 0 || bits > kMaxBits)
    throw std::invalid_argument("a fingerprint of " + std::to_string(bits) +
                                " bits cannot be packed in 64-bit words: give a positive multiple of 64");
  return bits / 64;
}

}  // namespace

FingerprintSet::FingerprintSet(std::size_t bits) : wordsEach_(WordsOf(bits)) {}

FingerprintSet::FingerprintSet(std::size_t bits, std::vector<std::uint64_t> words)
    : wordsEach_(WordsOf(bits)), words_(std::move(words)) {
  if (words_.size() % wordsEach_ != 0)
    throw std::invalid_argument(std::to_string(words_.size()) + " words hold no whole number of fingerprints of " +
                                std::to_string(bits) + " bits");
  if (words_.size() / wordsEach_ > kMaxFingerprints) throw std::length_error("too many fingerprints for one set");
  CountBits(0);
}

void FingerprintSet::Add(std::span<const std::uint64_t> fingerprint) {
  if (fingerprint.size() != wordsEach_)
    throw std::invalid_argument("a fingerprint of " + std::to_string(fingerprint.size() * 64) +
                                " bits added to a set of " + std::to_string(Bits()) + "-bit fingerprints");
  if (Size() == kMaxFingerprints) throw std::length_error("too many fingerprints for one set");
  words_.insert(words_.end(), fingerprint.begin(), fingerprint.end());
  CountBits(Size());
}

std::vector<std::uint64_t> FingerprintSet::ReleaseWords() {
  bitCounts_.clear();
  return std::exchange(words_, {});
}

void FingerprintSet::CountBits(std::size_t from) {
  bitCounts_.resize(words_.size() / wordsEach_);
  for (std::size_t i = from; i < bitCounts_.size(); ++i) {
    std::uint32_t count = 0;
    for (const std::uint64_t word : Fingerprint(i)) count += static_cast<std::uint32_t>(std::popcount(word));
    bitCounts_[i] = count;
  }
}

void FingerprintSet::Reorder(std::span<const std::uint32_t> order) {
  std::vector<bool> placed(Size());
  // A position named twice or never would send the cycles below round for ever.
  if (order.size() != Size()) throw std::invalid_argument("an order of the wrong length");
  for (const std::uint32_t from : order) {
    if (from >= Size() || placed[from]) throw std::invalid_argument("an order that names a position twice");
    placed[from] = true;
  }
  placed.assign(Size(), false);
  // Cycle by cycle, with one fingerprint aside: no second copy of the set.
  std::vector<std::uint64_t> aside(wordsEach_);
  const auto at = [this](std::size_t i) { return words_.begin() + static_cast<std::ptrdiff_t>(i * wordsEach_); };
  for (std::size_t start = 0; start < Size(); ++start) {
    if (placed[start]) continue;
    std::copy(at(start), at(start + 1), aside.begin());
    const std::uint32_t asideCount = bitCounts_[start];
    std::size_t position = start;
    while (order[position] != start) {
      const std::size_t from = order[position];
      std::copy(at(from), at(from + 1), at(position));
      bitCounts_[position] = bitCounts_[from];
      placed[position] = true;
      position = from;
    }
    std::copy(aside.begin(), aside.end(), at(position));
    bitCounts_[position] = asideCount;
    placed[position] = true;
  }
}

}  // namespace identity::similarity
