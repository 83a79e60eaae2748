#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace identity::similarity {

// Bit fingerprints of one width, packed in 64-bit words one fingerprint after another (bit i of a
// fingerprint in bit i % 64 of its word i / 64), each with its bit count worked out once.
class FingerprintSet {
 public:
  // Fingerprints of `bits` bits, a positive multiple of 64 (std::invalid_argument otherwise).
  explicit FingerprintSet(std::size_t bits);
  // The fingerprints held in `words`, `bits / 64` words each (std::invalid_argument when `words`
  // holds no whole number of them).
  FingerprintSet(std::size_t bits, std::vector<std::uint64_t> words);

  // Appends one fingerprint of `WordsEach()` words (std::invalid_argument for another length).
  void Add(std::span<const std::uint64_t> fingerprint);

  // Puts fingerprint `order[i]` at position i, for every i; `order` holds each position once.
  void Reorder(std::span<const std::uint32_t> order);

  // Hands over the words, leaving the set empty, for a layout of another kind without a copy.
  std::vector<std::uint64_t> ReleaseWords();

  std::size_t Bits() const { return wordsEach_ * 64; }
  std::size_t WordsEach() const { return wordsEach_; }
  std::size_t Size() const { return bitCounts_.size(); }
  std::span<const std::uint64_t> Fingerprint(std::size_t i) const {
    return {words_.data() + i * wordsEach_, wordsEach_};
  }
  std::uint32_t BitCount(std::size_t i) const { return bitCounts_[i]; }
  const std::uint64_t* Words() const { return words_.data(); }
  const std::uint32_t* BitCounts() const { return bitCounts_.data(); }

 private:
  void CountBits(std::size_t from);

  std::size_t wordsEach_;
  std::vector<std::uint64_t> words_;
  std::vector<std::uint32_t> bitCounts_;
};

}  // namespace identity::similarity
