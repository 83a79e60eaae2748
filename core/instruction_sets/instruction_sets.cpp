#include "core/instruction_sets/instruction_sets.h"

#include <cstddef>

namespace identity {

std::string_view NameOf(InstructionSet set) {
  static constexpr std::string_view kNames[] = {"portable", "avx2", "avx512", "neon"};  // in the order of the enum
  return kNames[static_cast<std::size_t>(set)];
}

bool ProcessorRuns(InstructionSet set) {
  switch (set) {
    case InstructionSet::kPortable:
      return true;
#if defined(__x86_64__)
    case InstructionSet::kAvx2:
      return __builtin_cpu_supports("avx2");
    case InstructionSet::kAvx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vpopcntdq");
#else
    case InstructionSet::kAvx2:
    case InstructionSet::kAvx512:
      return false;
#endif
    case InstructionSet::kNeon:
      break;
  }
#if defined(__aarch64__)
  return true;
#else
  return false;
#endif
}

}  // namespace identity
