// Plain C++ for any processor: the masks are formed eight bytes at a time in 64-bit words.
#include <bit>
#include <cstring>

#include "scan_kernel_sets.h"
#include "scan_kernels.h"

namespace identity::scan {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
// Multiplying the lowest bits of eight bytes by this gathers them, in byte order, into the top byte.
constexpr std::uint64_t kGatherLowBits = 0x0102040810204080ULL;

std::uint64_t LoadWord(const unsigned char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// One bit per byte of an eight-byte word that is zero, byte 0 in bit 0.
std::uint64_t ZeroBytes(std::uint64_t word) {
  const std::uint64_t highBits = ~(((word & kLow7) + kLow7) | word | kLow7);
  return ((highBits >> 7) * kGatherLowBits) >> 56;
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
  static std::uint64_t ByteMask(const unsigned char* block, unsigned char value) {
    std::uint64_t mask = 0;
    for (int i = 0; i < 8; ++i) mask |= ZeroBytes(LoadWord(block + 8 * i) ^ (kOnes * value)) << (8 * i);
    return mask;
  }
  // A cheap test that may see a byte that is not there (after a zero byte) but never misses one.
  static bool MayHold(const unsigned char* block, unsigned char value) {
    std::uint64_t seen = 0;
    for (int i = 0; i < 8; ++i) {
      const std::uint64_t word = LoadWord(block + 8 * i) ^ (kOnes * value);
      seen |= (word - kOnes) & ~word;
    }
    return (seen & ~kLow7) != 0;
  }
  static std::uint64_t EqualMask(const unsigned char* a, const unsigned char* b) {
    std::uint64_t mask = 0;
    for (int i = 0; i < 8; ++i) mask |= ZeroBytes(LoadWord(a + 8 * i) ^ LoadWord(b + 8 * i)) << (8 * i);
    return mask;
  }
};

}  // namespace

const KernelSet kPortableKernels{"portable", &Kernels<Portable>::ScanBlocks, &Kernels<Portable>::CountPairs};

}  // namespace identity::scan
