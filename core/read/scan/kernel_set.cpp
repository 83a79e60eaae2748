#include "core/read/scan/kernel_set.h"

#include "core/instruction_sets/kernel_registry.h"
#include "core/read/scan/instruction_set_kernels.h"

namespace identity::scan {

namespace {

constexpr const KernelSet* kCompiled[] = {
    &kPortableKernels,
#if defined(__x86_64__)
    &kAvx2Kernels,
    &kAvx512Kernels,
#elif defined(__aarch64__)
    &kNeonKernels,
#endif
};
constexpr KernelRegistry<KernelSet> kKernelSets({"IDENTITY_SCANNER", "scanner path"}, kCompiled);

}  // namespace

std::vector<const KernelSet*> SupportedKernelSets() { return kKernelSets.Runnable(); }

const KernelSet& ChosenKernelSet() {
  static const KernelSet& chosen = kKernelSets.NamedByVariable();
  return chosen;
}

}  // namespace identity::scan
