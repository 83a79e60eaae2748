#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/instruction_sets/instruction_sets.h"
#include "core/similarity/neighbour.h"

namespace identity::similarity {

// The caller's index of no reference: a query's nearest before any reference was offered.
inline constexpr std::uint32_t kNoReference = 0xFFFFFFFF;

// Queries searched together over one range of references, so that each reference read serves
// them all.
inline constexpr int kGroupQueries = 4;
struct QueryGroup {
  int count;  // 1 to kGroupQueries
  const std::uint64_t* fingerprints[kGroupQueries];
  // The nearest so far of each query, which the search improves: queryBits above zero, and
  // reference kNoReference (with no common and no reference bits) before the first.
  Neighbour* nearest[kGroupQueries];
};

// References are held word by word in blocks of kLanes: word k of the reference at position p is
// word k * kLanes + p % kLanes of block p / kLanes, so that one vector register loads a word of
// several references. A kernel reads up to kMaxTileBlocks blocks at a time.
inline constexpr std::size_t kLanes = 8;
inline constexpr std::size_t kMaxTileBlocks = 2;

// The references as the kernels read them: in ascending order of bit count, each with the caller's
// index. The whole blocks come first; the last, partly filled block and blocks of no bit after it
// apart, so that a tile of kMaxTileBlocks blocks from any block that holds a reference may be read,
// with the bit counts and indices of its positions (0 and kNoReference past the references).
struct ReferenceView {
  const std::uint64_t* wholeBlocks;
  std::size_t wholeBlockCount;
  const std::uint64_t* lastBlocks;
  const std::uint32_t* bitCounts;
  const std::uint32_t* callerIndex;
  std::size_t wordsEach;
};

// One instruction set's search. Every set gives the same nearest references for every input; they
// differ only in speed.
struct SearchKernelSet {
  InstructionSet instructions;
  // Offers the references at positions [begin, end) to every query of `group`. A reference takes
  // a query's nearest when its Tanimoto similarity is higher, or equal with a lower caller's index.
  void (*searchRange)(const ReferenceView& references, std::size_t begin, std::size_t end, const QueryGroup& group);
};

// The kernel sets this processor can run, the portable one first.
std::vector<const SearchKernelSet*> SupportedSearchKernels();

// The supported set named `name` (portable, avx2, avx512, neon), or the fastest supported for an
// empty name; UnsupportedInstructionSet when this processor has none of that name.
const SearchKernelSet& SearchKernelsNamed(std::string_view name);

// The set in use: the one the environment variable IDENTITY_SIMILARITY_KERNEL names (portable,
// avx2, avx512, neon), for benchmarks and tests, which must be one the processor has (or
// UnsupportedInstructionSet is raised); the fastest supported when it is unset or empty. Chosen
// once.
const SearchKernelSet& ChosenSearchKernels();

}  // namespace identity::similarity
