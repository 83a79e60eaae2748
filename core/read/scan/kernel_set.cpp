#include "core/read/scan/kernel_set.h"

#include <cstdlib>
#include <string>

#include "core/read/scan/instruction_set_kernels.h"

namespace identity::scan {

std::vector<const KernelSet*> SupportedKernelSets() {
  std::vector<const KernelSet*> sets{&kPortableKernels};
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) sets.push_back(&kAvx2Kernels);
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2")) sets.push_back(&kAvx512Kernels);
#elif defined(__aarch64__)
  sets.push_back(&kNeonKernels);
#endif
  return sets;
}

namespace {

const KernelSet& KernelSetNamed(const char* wanted) {
  const std::vector<const KernelSet*> sets = SupportedKernelSets();
  if (wanted == nullptr || *wanted == '\0') return *sets.back();
  std::string names;
  for (const KernelSet* set : sets) {
    if (set->name == wanted) return *set;
    names += (names.empty() ? "" : ", ") + std::string(set->name);
  }
  throw UnsupportedScanner(std::string("IDENTITY_SCANNER=") + wanted +
                           " names no scanner path of this processor, which has " + names);
}

}  // namespace

const KernelSet& ChosenKernelSet() {
  static const KernelSet& chosen = KernelSetNamed(std::getenv("IDENTITY_SCANNER"));
  return chosen;
}

}  // namespace identity::scan
