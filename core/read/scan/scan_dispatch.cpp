#include <cstdlib>

#include "scan_kernel_sets.h"

namespace identity::scan {

std::vector<const KernelSet*> SupportedKernelSets() {
  std::vector<const KernelSet*> sets{&kPortableKernels};
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) sets.push_back(&kAvx2Kernels);
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2")) sets.push_back(&kAvx512Kernels);
#endif
  return sets;
}

const KernelSet& ChosenKernelSet() {
  static const KernelSet& chosen = []() -> const KernelSet& {
    const std::vector<const KernelSet*> sets = SupportedKernelSets();
    if (const char* wanted = std::getenv("IDENTITY_SCANNER"))
      for (const KernelSet* set : sets)
        if (set->name == wanted) return *set;
    return *sets.back();
  }();
  return chosen;
}

}  // namespace identity::scan
