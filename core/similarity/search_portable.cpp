// Plain C++ for any processor, counting with the compiler's population-count builtin.
#include "core/similarity/instruction_set_searches.h"
#include "core/similarity/search_kernels.h"

namespace identity::similarity {

namespace {

struct Portable {
  static constexpr int kQueries = 2;
  static constexpr std::size_t kBlocks = 1;
  static constexpr bool kPicksCandidates = false;

  static void CountCommon(const std::uint64_t* const* queries, const std::uint64_t* const* blocks, std::size_t words,
                          std::uint32_t* common) {
    std::uint32_t sums[kQueries][kLanes] = {};
    for (std::size_t k = 0; k < words; ++k)
      for (int q = 0; q < kQueries; ++q)
        for (std::size_t lane = 0; lane < kLanes; ++lane)
          sums[q][lane] +=
              static_cast<std::uint32_t>(__builtin_popcountll(queries[q][k] & blocks[0][k * kLanes + lane]));
    for (int q = 0; q < kQueries; ++q)
      for (std::size_t lane = 0; lane < kLanes; ++lane)
        common[static_cast<std::size_t>(q) * kLanes + lane] = sums[q][lane];
  }
};

}  // namespace

const SearchKernelSet kPortableSearch{InstructionSet::kPortable, &SearchKernels<Portable>::SearchRange};

}  // namespace identity::similarity
