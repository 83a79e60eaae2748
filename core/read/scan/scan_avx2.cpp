// Built with -mavx2; run only where the processor has AVX2.
#include <immintrin.h>

#include "core/read/scan/instruction_set_kernels.h"
#include "core/read/scan/scan_kernels.h"

namespace identity::scan {

namespace {

struct Avx2 {
  static bool MayHold(const unsigned char* block, unsigned char value) { return ByteMask(block, value) != 0; }
  static int PopCount(std::uint64_t bits) { return __builtin_popcountll(bits); }
  static constexpr bool kHasCompress = false;
  static std::uint64_t Mask32(__m256i equal) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(equal)); }
  static __m256i Load(const unsigned char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  }
  static std::uint64_t ByteMask(const unsigned char* block, unsigned char value) {
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(value));
    return Mask32(_mm256_cmpeq_epi8(Load(block), wanted)) | Mask32(_mm256_cmpeq_epi8(Load(block + 32), wanted)) << 32;
  }
  static std::uint64_t EqualMask(const unsigned char* a, const unsigned char* b) {
    return Mask32(_mm256_cmpeq_epi8(Load(a), Load(b))) | Mask32(_mm256_cmpeq_epi8(Load(a + 32), Load(b + 32))) << 32;
  }
};

}  // namespace

const KernelSet kAvx2Kernels{InstructionSet::kAvx2, &Kernels<Avx2>::ScanBlocks, &Kernels<Avx2>::CountPairs,
                             &Kernels<Avx2>::MarkLines, &Kernels<Avx2>::MarkTableStops};

}  // namespace identity::scan
