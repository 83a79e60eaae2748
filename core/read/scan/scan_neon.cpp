// ARM64's Advanced SIMD (NEON), which every ARM64 processor has: no flags, no run-time check.
#include <arm_neon.h>

#include "core/read/scan/instruction_set_kernels.h"
#include "core/read/scan/scan_kernels.h"

namespace identity::scan {

namespace {

struct Neon {
  static constexpr bool kHasCompress = false;
  static int PopCount(std::uint64_t bits) { return __builtin_popcountll(bits); }

  struct Block {
    uint8x16_t part[4];
  };
  static Block Load(const unsigned char* bytes) {
    return {{vld1q_u8(bytes), vld1q_u8(bytes + 16), vld1q_u8(bytes + 32), vld1q_u8(bytes + 48)}};
  }
  // One bit per byte of four compare results (all ones or zero), byte 0 in bit 0: each byte keeps
  // its own bit of eight, and three rounds of pairwise adds fold 64 bytes into 8.
  static std::uint64_t Bits(uint8x16_t a, uint8x16_t b, uint8x16_t c, uint8x16_t d) {
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t ab = vpaddq_u8(vandq_u8(a, weights), vandq_u8(b, weights));
    const uint8x16_t cd = vpaddq_u8(vandq_u8(c, weights), vandq_u8(d, weights));
    const uint8x16_t abcd = vpaddq_u8(ab, cd);
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(abcd, abcd)), 0);
  }
  static std::uint64_t ByteMask(const unsigned char* block, unsigned char value) {
    const Block bytes = Load(block);
    const uint8x16_t wanted = vdupq_n_u8(value);
    return Bits(vceqq_u8(bytes.part[0], wanted), vceqq_u8(bytes.part[1], wanted), vceqq_u8(bytes.part[2], wanted),
                vceqq_u8(bytes.part[3], wanted));
  }
  static std::uint64_t EqualMask(const unsigned char* a, const unsigned char* b) {
    const Block x = Load(a);
    const Block y = Load(b);
    return Bits(vceqq_u8(x.part[0], y.part[0]), vceqq_u8(x.part[1], y.part[1]), vceqq_u8(x.part[2], y.part[2]),
                vceqq_u8(x.part[3], y.part[3]));
  }
  static bool MayHold(const unsigned char* block, unsigned char value) {
    const Block bytes = Load(block);
    const uint8x16_t wanted = vdupq_n_u8(value);
    const uint8x16_t any = vorrq_u8(vorrq_u8(vceqq_u8(bytes.part[0], wanted), vceqq_u8(bytes.part[1], wanted)),
                                    vorrq_u8(vceqq_u8(bytes.part[2], wanted), vceqq_u8(bytes.part[3], wanted)));
    return vmaxvq_u8(any) != 0;
  }
};

}  // namespace

const KernelSet kNeonKernels{InstructionSet::kNeon, &Kernels<Neon>::ScanBlocks, &Kernels<Neon>::CountPairs,
                             &Kernels<Neon>::MarkLines, &Kernels<Neon>::MarkTableStops};

}  // namespace identity::scan
