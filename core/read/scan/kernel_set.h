#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/instruction_sets/instruction_sets.h"
#include "core/read/scan/scan_state.h"
#include "core/sets/split_tally.h"

namespace identity::scan {

// What the pair tally adds up, in plain arrays that the kernels reach without library code.
struct PairCounts {
  std::uint64_t categories[kCategoryCount][kCategoryCount];  // [split 1][split 2]
  std::uint64_t agreement;
};

// Where a 64-byte block holds spaces, and where it holds line ends or a byte 26 (which ends the
// text): bit i for byte i.
struct LineMasks {
  std::uint64_t spaces;
  std::uint64_t stops;
};

// Where a 64-byte block of a table holds its delimiter, and where a line end (LF or CR) or a double
// quote: the bytes where a plain field ends, and where a row ends or the exact reading takes over.
struct TableMasks {
  std::uint64_t delimiters;
  std::uint64_t others;
};

// One instruction set's block scanner and pair tally. Every set gives the same results for every
// input; they differ only in speed.
struct KernelSet {
  InstructionSet instructions;
  std::size_t (*scanBlocks)(const unsigned char* bytes, std::size_t blocks, ScanState& state, unsigned char* markers);
  void (*countPairs)(const unsigned char* first, const unsigned char* second, std::size_t size, PairCounts& counts);
  void (*markLines)(const unsigned char* bytes, std::size_t blocks, LineMasks* masks);
  void (*markTableStops)(const unsigned char* bytes, std::size_t blocks, unsigned char delimiter, TableMasks* masks);
};

// Adds `size` positions of two marker sequences to `tally`, with the kernels of `kernels`.
void TallyPairs(const KernelSet& kernels, const unsigned char* first, const unsigned char* second, std::size_t size,
                SplitTally& tally);

// The kernel sets this processor can run, the portable one first.
std::vector<const KernelSet*> SupportedKernelSets();

// The set in use: the one the environment variable IDENTITY_SCANNER names (portable, avx2, avx512,
// neon), for benchmarks and tests, which must be one the processor has (or
// UnsupportedInstructionSet is raised); the fastest supported when it is unset or empty. Chosen
// once.
const KernelSet& ChosenKernelSet();

}  // namespace identity::scan
