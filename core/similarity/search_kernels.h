#pragma once

// The search of a range of references, written once over an instruction set `Isa` that counts the
// common bits of a tile of Isa::kQueries queries by Isa::kBlocks blocks of kLanes references:
//   static void CountCommon(const std::uint64_t* const* queries, const std::uint64_t* const* blocks,
//                           std::size_t words, std::uint32_t* common);  // common[q * kReferences + r]
// or, where Isa::kPicksCandidates, counts them and picks in its own registers the pairs that may come
// as near as the nearest so far, writing `common` only when it picks some:
//   static std::uint64_t CountCandidates(const std::uint64_t* const* queries, const std::uint64_t* const* blocks,
//                                        std::size_t words, const std::uint32_t* referenceBits,
//                                        const Bars& bars, std::uint32_t* common);  // bit q * kReferences + r
// Each instruction-set file includes this header and instantiates the template with its own Isa,
// compiled with its own flags. Everything here is a template on Isa (which lives in an unnamed
// namespace) and calls no inline library function: such a function is emitted in every file that
// uses it, and the linker keeps one copy for all of them, possibly one built for a processor this
// one is not.
//
// Similarities are compared as exact fractions, c1 * u2 against c2 * u1 in 64 bits (c the common
// bits, u the bits set in either), never as rounded numbers: every kernel, order and thread finds
// the same nearest reference.

#include <cstddef>
#include <cstdint>

#include "core/similarity/search_kernel_set.h"

namespace identity::similarity {

// The nearest so far of a tile's queries, as fractions to reach: common / either.
struct Bars {
  std::uint32_t common[kGroupQueries];
  std::uint32_t either[kGroupQueries];
  std::uint32_t queryBits[kGroupQueries];
};

template <class Isa>
struct SearchKernels {
  static constexpr int kQueries = Isa::kQueries;
  static constexpr std::size_t kBlocks = Isa::kBlocks;
  static constexpr std::size_t kReferences = kBlocks * kLanes;
  static_assert(kGroupQueries % kQueries == 0 && kBlocks <= kMaxTileBlocks && kQueries * kReferences <= 64);

  static void SearchRange(const ReferenceView& references, std::size_t begin, std::size_t end,
                          const QueryGroup& group) {
    for (int first = 0; first < group.count; first += kQueries) SearchTile(references, begin, end, group, first);
  }

  static void SearchTile(const ReferenceView& references, std::size_t begin, std::size_t end, const QueryGroup& group,
                         int first) {
    const int queries = group.count - first < kQueries ? group.count - first : kQueries;
    const std::uint64_t* fingerprints[kQueries];
    Neighbour* nearest[kQueries];
    Bars bars;
    for (int q = 0; q < kQueries; ++q) {
      // A tile short of queries repeats its first, whose extra answers are dropped.
      const int from = first + (q < queries ? q : 0);
      fingerprints[q] = group.fingerprints[from];
      nearest[q] = group.nearest[from];
      SetBar(bars, q, *nearest[q]);
    }
    for (std::size_t block = begin / kLanes; block * kLanes < end; block += kBlocks) {
      const std::size_t start = block * kLanes;
      const std::uint64_t* blocks[kBlocks];
      for (std::size_t b = 0; b < kBlocks; ++b) blocks[b] = BlockAt(references, block + b);
      std::uint32_t common[kQueries * kReferences];
      std::uint64_t candidates =
          CountCandidates(fingerprints, blocks, references.wordsEach, references.bitCounts + start, bars, common) &
          InRange(start, begin, end, queries);
      for (; candidates != 0; candidates &= candidates - 1) {
        const int pair = __builtin_ctzll(candidates);
        const int q = pair / static_cast<int>(kReferences);
        if (Offer(*nearest[q], common[pair], references, start + static_cast<std::size_t>(pair) % kReferences))
          SetBar(bars, q, *nearest[q]);
      }
    }
  }

  static const std::uint64_t* BlockAt(const ReferenceView& references, std::size_t block) {
    const std::size_t blockWords = kLanes * references.wordsEach;
    if (block < references.wholeBlockCount) return references.wholeBlocks + block * blockWords;
    return references.lastBlocks + (block - references.wholeBlockCount) * blockWords;
  }

  // The pairs of the tile at `start` whose reference lies in [begin, end) and whose query is one of
  // the tile's own.
  static std::uint64_t InRange(std::size_t start, std::size_t begin, std::size_t end, int queries) {
    const std::size_t from = begin > start ? begin - start : 0;
    const std::size_t to = end - start < kReferences ? end - start : kReferences;
    const std::uint64_t row = ((std::uint64_t{1} << to) - 1) & ~((std::uint64_t{1} << from) - 1);
    std::uint64_t pairs = 0;
    for (int q = 0; q < queries; ++q) pairs |= row << (static_cast<std::size_t>(q) * kReferences);
    return pairs;
  }

  static std::uint64_t Either(std::uint32_t queryBits, std::uint32_t referenceBits, std::uint32_t common) {
    return std::uint64_t{queryBits} + referenceBits - common;
  }

  static void SetBar(Bars& bars, int q, const Neighbour& nearest) {
    bars.common[q] = nearest.commonBits;
    bars.either[q] = static_cast<std::uint32_t>(Either(nearest.queryBits, nearest.referenceBits, nearest.commonBits));
    bars.queryBits[q] = nearest.queryBits;
  }

  static std::uint64_t CountCandidates(const std::uint64_t* const* queries, const std::uint64_t* const* blocks,
                                       std::size_t words, const std::uint32_t* referenceBits, const Bars& bars,
                                       std::uint32_t* common) {
    if constexpr (Isa::kPicksCandidates) {
      return Isa::CountCandidates(queries, blocks, words, referenceBits, bars, common);
    } else {
      Isa::CountCommon(queries, blocks, words, common);
      std::uint64_t candidates = 0;
      for (int q = 0; q < kQueries; ++q) {
        for (std::size_t r = 0; r < kReferences; ++r) {
          const std::size_t pair = static_cast<std::size_t>(q) * kReferences + r;
          const std::uint64_t reached = std::uint64_t{common[pair]} * bars.either[q];
          const std::uint64_t needed =
              std::uint64_t{bars.common[q]} * Either(bars.queryBits[q], referenceBits[r], common[pair]);
          candidates |= static_cast<std::uint64_t>(reached >= needed) << pair;
        }
      }
      return candidates;
    }
  }

  // Makes the reference at `position` the query's nearest when it is nearer, or as near with a
  // lower caller's index; says whether it did.
  static bool Offer(Neighbour& nearest, std::uint32_t common, const ReferenceView& references, std::size_t position) {
    const std::uint32_t bits = references.bitCounts[position];
    const std::uint64_t offered =
        std::uint64_t{common} * Either(nearest.queryBits, nearest.referenceBits, nearest.commonBits);
    const std::uint64_t held = std::uint64_t{nearest.commonBits} * Either(nearest.queryBits, bits, common);
    const std::uint32_t index = references.callerIndex[position];
    if (offered < held || (offered == held && index > nearest.reference)) return false;
    nearest.reference = index;
    nearest.commonBits = common;
    nearest.referenceBits = bits;
    return true;
  }
};

}  // namespace identity::similarity
