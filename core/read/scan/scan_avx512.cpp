// Built with -mavx512bw -mavx512vbmi2; run only where the processor has both.
#include <immintrin.h>

#include "core/read/scan/instruction_set_kernels.h"
#include "core/read/scan/scan_kernels.h"

namespace identity::scan {

namespace {

struct Avx512 {
  static bool MayHold(const unsigned char* block, unsigned char value) { return ByteMask(block, value) != 0; }
  static int PopCount(std::uint64_t bits) { return __builtin_popcountll(bits); }
  static constexpr bool kHasCompress = true;
  static __m512i Load(const unsigned char* bytes) { return _mm512_loadu_si512(bytes); }
  static std::uint64_t ByteMask(const unsigned char* block, unsigned char value) {
    return _mm512_cmpeq_epi8_mask(Load(block), _mm512_set1_epi8(static_cast<char>(value)));
  }
  static std::uint64_t EqualMask(const unsigned char* a, const unsigned char* b) {
    return _mm512_cmpeq_epi8_mask(Load(a), Load(b));
  }
  // Compressing in a register and storing all 64 bytes is much faster than a compressing store.
  static void Compress(const unsigned char* block, std::uint64_t positions, unsigned char* out) {
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(positions, Load(block)));
  }
};

}  // namespace

const KernelSet kAvx512Kernels{InstructionSet::kAvx512, &Kernels<Avx512>::ScanBlocks, &Kernels<Avx512>::CountPairs,
                               &Kernels<Avx512>::MarkLines, &Kernels<Avx512>::MarkTableStops};

}  // namespace identity::scan
