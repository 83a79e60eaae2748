// Built with -mavx2; run only where the processor has AVX2. A register holds one word of four
// references; the bits of each byte are counted with two lookups of 16 entries (one per half byte)
// by VPSHUFB, summed in bytes for up to 31 words and then in 64-bit lanes by VPSADBW.
#include <immintrin.h>

#include "core/similarity/instruction_set_searches.h"
#include "core/similarity/search_kernels.h"

namespace identity::similarity {

namespace {

struct Avx2 {
  static constexpr int kQueries = 2;
  static constexpr std::size_t kBlocks = 1;
  static constexpr bool kPicksCandidates = false;
  static constexpr std::size_t kHalves = kLanes / 4;  // registers of four references in a block
  // A byte sums at most 8 bits a word: 31 words keep it below 256.
  static constexpr std::size_t kWordsPerByteSum = 31;

  static void CountCommon(const std::uint64_t* const* queries, const std::uint64_t* const* blocks, std::size_t words,
                          std::uint32_t* common) {
    const __m256i lookup = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,  //
                                            0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i lowHalves = _mm256_set1_epi8(0x0F);
    __m256i totals[kQueries][kHalves];
#pragma GCC unroll 2
    for (int q = 0; q < kQueries; ++q)
#pragma GCC unroll 2
      for (std::size_t h = 0; h < kHalves; ++h) totals[q][h] = _mm256_setzero_si256();
    for (std::size_t start = 0; start < words; start += kWordsPerByteSum) {
      const std::size_t end = words - start < kWordsPerByteSum ? words : start + kWordsPerByteSum;
      __m256i bytes[kQueries][kHalves];
#pragma GCC unroll 2
      for (int q = 0; q < kQueries; ++q)
#pragma GCC unroll 2
        for (std::size_t h = 0; h < kHalves; ++h) bytes[q][h] = _mm256_setzero_si256();
      // With the test at the end of the loop, the sums stay in their registers instead of being
      // copied on every round.
      std::size_t k = start;
      do {
        // The references' high half bytes shifted down keep bits of their neighbours above, which
        // the query's half bytes clear.
        __m256i low[kHalves];
        __m256i high[kHalves];
#pragma GCC unroll 2
        for (std::size_t h = 0; h < kHalves; ++h) {
          low[h] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks[0] + k * kLanes + 4 * h));
          high[h] = _mm256_srli_epi16(low[h], 4);
        }
#pragma GCC unroll 2
        for (int q = 0; q < kQueries; ++q) {
          const __m256i query = _mm256_set1_epi64x(static_cast<long long>(queries[q][k]));
          const __m256i queryLow = _mm256_and_si256(query, lowHalves);
          const __m256i queryHigh = _mm256_and_si256(_mm256_srli_epi64(query, 4), lowHalves);
#pragma GCC unroll 2
          for (std::size_t h = 0; h < kHalves; ++h) {
            const __m256i lowBits = _mm256_shuffle_epi8(lookup, _mm256_and_si256(queryLow, low[h]));
            const __m256i highBits = _mm256_shuffle_epi8(lookup, _mm256_and_si256(queryHigh, high[h]));
            bytes[q][h] = _mm256_add_epi8(bytes[q][h], _mm256_add_epi8(lowBits, highBits));
          }
        }
      } while (++k < end);
#pragma GCC unroll 2
      for (int q = 0; q < kQueries; ++q)
#pragma GCC unroll 2
        for (std::size_t h = 0; h < kHalves; ++h)
          totals[q][h] = _mm256_add_epi64(totals[q][h], _mm256_sad_epu8(bytes[q][h], _mm256_setzero_si256()));
    }
    alignas(32) std::uint64_t sums[kQueries][kLanes];
    for (int q = 0; q < kQueries; ++q)
      for (std::size_t h = 0; h < kHalves; ++h)
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums[q] + 4 * h), totals[q][h]);
    for (int q = 0; q < kQueries; ++q)
      for (std::size_t lane = 0; lane < kLanes; ++lane)
        common[static_cast<std::size_t>(q) * kLanes + lane] = static_cast<std::uint32_t>(sums[q][lane]);
  }
};

}  // namespace

const SearchKernelSet kAvx2Search{InstructionSet::kAvx2, &SearchKernels<Avx2>::SearchRange};

}  // namespace identity::similarity
