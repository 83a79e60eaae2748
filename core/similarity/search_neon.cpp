// ARM64's Advanced SIMD (NEON), which every ARM64 processor has: no flags, no run-time check. A
// register holds one word of two references; the bits of each byte are counted by VCNT, summed in
// bytes for up to 31 words and then in 64-bit lanes.
#include <arm_neon.h>

#include "core/similarity/instruction_set_searches.h"
#include "core/similarity/search_kernels.h"

namespace identity::similarity {

namespace {

struct Neon {
  static constexpr int kQueries = 2;
  static constexpr std::size_t kBlocks = 1;
  static constexpr bool kPicksCandidates = false;
  static constexpr std::size_t kPairs = kLanes / 2;  // registers of two references in a block
  // A byte sums at most 8 bits a word: 31 words keep it below 256.
  static constexpr std::size_t kWordsPerByteSum = 31;

  static void CountCommon(const std::uint64_t* const* queries, const std::uint64_t* const* blocks, std::size_t words,
                          std::uint32_t* common) {
    uint64x2_t totals[kQueries][kPairs];
    for (int q = 0; q < kQueries; ++q)
      for (std::size_t p = 0; p < kPairs; ++p) totals[q][p] = vdupq_n_u64(0);
    for (std::size_t start = 0; start < words; start += kWordsPerByteSum) {
      const std::size_t end = words - start < kWordsPerByteSum ? words : start + kWordsPerByteSum;
      uint8x16_t bytes[kQueries][kPairs];
      for (int q = 0; q < kQueries; ++q)
        for (std::size_t p = 0; p < kPairs; ++p) bytes[q][p] = vdupq_n_u8(0);
      for (std::size_t k = start; k < end; ++k) {
        uint8x16_t references[kPairs];
        for (std::size_t p = 0; p < kPairs; ++p)
          references[p] = vreinterpretq_u8_u64(vld1q_u64(blocks[0] + k * kLanes + 2 * p));
        for (int q = 0; q < kQueries; ++q) {
          const uint8x16_t query = vreinterpretq_u8_u64(vdupq_n_u64(queries[q][k]));
          for (std::size_t p = 0; p < kPairs; ++p)
            bytes[q][p] = vaddq_u8(bytes[q][p], vcntq_u8(vandq_u8(query, references[p])));
        }
      }
      for (int q = 0; q < kQueries; ++q)
        for (std::size_t p = 0; p < kPairs; ++p)
          totals[q][p] = vaddq_u64(totals[q][p], vpaddlq_u32(vpaddlq_u16(vpaddlq_u8(bytes[q][p]))));
    }
    for (int q = 0; q < kQueries; ++q) {
      for (std::size_t p = 0; p < kPairs; ++p) {
        common[static_cast<std::size_t>(q) * kLanes + 2 * p] =
            static_cast<std::uint32_t>(vgetq_lane_u64(totals[q][p], 0));
        common[static_cast<std::size_t>(q) * kLanes + 2 * p + 1] =
            static_cast<std::uint32_t>(vgetq_lane_u64(totals[q][p], 1));
      }
    }
  }
};

}  // namespace

const SearchKernelSet kNeonSearch{InstructionSet::kNeon, &SearchKernels<Neon>::SearchRange};

}  // namespace identity::similarity
