#include "core/similarity/search_kernel_set.h"

#include "core/instruction_sets/kernel_registry.h"
#include "core/similarity/instruction_set_searches.h"

namespace identity::similarity {

namespace {

// The AVX2 file counts bits with nibble lookups, and uses no POPCNT instruction.
constexpr const SearchKernelSet* kCompiled[] = {
    &kPortableSearch,
#if defined(__x86_64__)
    &kAvx2Search,
    &kAvx512Search,
#elif defined(__aarch64__)
    &kNeonSearch,
#endif
};
constexpr KernelRegistry<SearchKernelSet> kSearchKernels({"IDENTITY_SIMILARITY_KERNEL", "similarity kernel"},
                                                         kCompiled);

}  // namespace

std::vector<const SearchKernelSet*> SupportedSearchKernels() { return kSearchKernels.Runnable(); }

const SearchKernelSet& SearchKernelsNamed(std::string_view name) { return kSearchKernels.Named(name); }

const SearchKernelSet& ChosenSearchKernels() {
  static const SearchKernelSet& chosen = kSearchKernels.NamedByVariable();
  return chosen;
}

}  // namespace identity::similarity
