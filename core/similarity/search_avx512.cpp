// Built with -mavx512f -mavx512vpopcntdq; run only where the processor has both. A register holds
// one word of eight references; a tile of four queries by sixteen references keeps the eight sums
// of VPOPCNTQ counts in registers, each lane the count of one pair, and picks in registers the pairs
// that may reach a query's nearest so far.
// GCC 12 takes the deliberately undefined source of some intrinsics in its own header for a variable
// that may be used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "core/similarity/instruction_set_searches.h"
#include "core/similarity/search_kernels.h"

namespace identity::similarity {

namespace {

struct Avx512 {
  static constexpr int kQueries = 4;
  static constexpr std::size_t kBlocks = 2;
  static constexpr bool kPicksCandidates = true;

  static std::uint64_t CountCandidates(const std::uint64_t* const* queries, const std::uint64_t* const* blocks,
                                       std::size_t words, const std::uint32_t* referenceBits, const Bars& bars,
                                       std::uint32_t* common) {
    __m512i sums[kQueries][kBlocks];
#pragma GCC unroll 4
    for (int q = 0; q < kQueries; ++q)
#pragma GCC unroll 2
      for (std::size_t b = 0; b < kBlocks; ++b) sums[q][b] = _mm512_setzero_si512();
    // Every fingerprint has a word: with the test at the end of the loop, the sums stay in their
    // registers instead of being copied on every round.
    std::size_t k = 0;
    do {
      __m512i references[kBlocks];
#pragma GCC unroll 2
      for (std::size_t b = 0; b < kBlocks; ++b) references[b] = _mm512_loadu_si512(blocks[b] + k * kLanes);
#pragma GCC unroll 4
      for (int q = 0; q < kQueries; ++q) {
        const __m512i query = _mm512_set1_epi64(static_cast<long long>(queries[q][k]));
#pragma GCC unroll 2
        for (std::size_t b = 0; b < kBlocks; ++b)
          sums[q][b] = _mm512_add_epi64(sums[q][b], _mm512_popcnt_epi64(_mm512_and_si512(query, references[b])));
      }
    } while (++k < words);
    // c * either >= common * (a + b - c): as near as the nearest so far, or nearer.
    std::uint64_t candidates = 0;
#pragma GCC unroll 2
    for (std::size_t b = 0; b < kBlocks; ++b) {
      const __m512i bits =
          _mm512_cvtepu32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(referenceBits + b * kLanes)));
#pragma GCC unroll 4
      for (int q = 0; q < kQueries; ++q) {
        const __m512i either =
            _mm512_sub_epi64(_mm512_add_epi64(_mm512_set1_epi64(bars.queryBits[q]), bits), sums[q][b]);
        const __mmask8 reaches =
            _mm512_cmpge_epu64_mask(_mm512_mul_epu32(sums[q][b], _mm512_set1_epi64(bars.either[q])),
                                    _mm512_mul_epu32(_mm512_set1_epi64(bars.common[q]), either));
        candidates |= std::uint64_t{reaches} << (static_cast<std::size_t>(q) * kLanes * kBlocks + b * kLanes);
      }
    }
    if (candidates == 0) return 0;
#pragma GCC unroll 4
    for (int q = 0; q < kQueries; ++q)
#pragma GCC unroll 2
      for (std::size_t b = 0; b < kBlocks; ++b)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(common + static_cast<std::size_t>(q) * kLanes * kBlocks + b * kLanes),
            _mm512_cvtepi64_epi32(sums[q][b]));
    return candidates;
  }
};

}  // namespace

const SearchKernelSet kAvx512Search{InstructionSet::kAvx512, &SearchKernels<Avx512>::SearchRange};

}  // namespace identity::similarity
