#pragma once

#include <string_view>

namespace identity {

// The instruction sets a kernel may be written for. A family of kernels compiles one file for each
// set its architecture has (AVX2 and AVX-512 on x86-64, NEON on ARM64) beside the portable one.
enum class InstructionSet : unsigned char { kPortable, kAvx2, kAvx512, kNeon };

// As the environment variables name them: portable, avx2, avx512, neon.
std::string_view NameOf(InstructionSet set);

// Whether this processor runs `set`: the portable one always, NEON in an ARM64 build, AVX2 and
// AVX-512 as an x86-64 processor says. AVX-512 is the foundation with the byte and word
// instructions, VBMI2 and the population count of doublewords and quadwords: all that the files
// of either family may use, the options cmake/instruction_set_kernels.cmake compiles them with.
bool ProcessorRuns(InstructionSet set);

}  // namespace identity
