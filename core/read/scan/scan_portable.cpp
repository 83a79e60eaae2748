// Plain C++ for any processor: the masks come from the compiler's vector types, which it turns
// into the processor's own vector instructions (SSE2 on every x86-64) or into 64-bit words where
// it has none.
#include <cstring>

#include "core/read/scan/instruction_set_kernels.h"
#include "core/read/scan/scan_kernels.h"

namespace identity::scan {

namespace {

using Bytes = unsigned char __attribute__((vector_size(16)));
using Flags = signed char __attribute__((vector_size(16)));  // what comparing two Bytes gives: all ones or zero
using Words = std::uint64_t __attribute__((vector_size(16)));

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
// Each byte of a compare result kept as its own bit of eight, so a word's bytes add up to its mask byte.
constexpr Bytes kWeights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};

struct Block {
  Bytes part[4];
};

Block Load(const unsigned char* bytes) {
  Block block;
  std::memcpy(&block, bytes, sizeof block);
  return block;
}

// One bit per byte of four compare results, byte 0 in bit 0. Each byte of a compare result keeps
// its own bit of eight; a multiplication adds a word's eight bytes up in its top byte, whatever the
// byte order, with no carry, since no two bytes share a bit.
std::uint64_t Bits(Flags a, Flags b, Flags c, Flags d) {
  std::uint64_t mask = 0;
  const Flags parts[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    const Words words = reinterpret_cast<Words>(reinterpret_cast<Bytes>(parts[i]) & kWeights);
    mask |= (words[0] * kOnes) >> 56 << (16 * i) | (words[1] * kOnes) >> 56 << (16 * i + 8);
  }
  return mask;
}

struct Portable {
  static constexpr bool kHasCompress = false;
  // Without a population-count instruction in the baseline, the builtin would be a library call.
  static int PopCount(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ULL;
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((bits * kOnes) >> 56);
  }
  static std::uint64_t ByteMask(const unsigned char* bytes, unsigned char value) {
    const Block block = Load(bytes);
    const Bytes wanted = Bytes{} + value;
    return Bits(block.part[0] == wanted, block.part[1] == wanted, block.part[2] == wanted, block.part[3] == wanted);
  }
  static bool MayHold(const unsigned char* bytes, unsigned char value) {
    const Block block = Load(bytes);
    const Bytes wanted = Bytes{} + value;
    const Words any = reinterpret_cast<Words>((block.part[0] == wanted) | (block.part[1] == wanted) |
                                              (block.part[2] == wanted) | (block.part[3] == wanted));
    return (any[0] | any[1]) != 0;
  }
  static std::uint64_t EqualMask(const unsigned char* a, const unsigned char* b) {
    const Block x = Load(a);
    const Block y = Load(b);
    return Bits(x.part[0] == y.part[0], x.part[1] == y.part[1], x.part[2] == y.part[2], x.part[3] == y.part[3]);
  }
};

}  // namespace

const KernelSet kPortableKernels{InstructionSet::kPortable, &Kernels<Portable>::ScanBlocks,
                                 &Kernels<Portable>::CountPairs, &Kernels<Portable>::MarkLines,
                                 &Kernels<Portable>::MarkTableStops};

}  // namespace identity::scan
