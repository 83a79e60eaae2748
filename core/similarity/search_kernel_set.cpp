#include "core/similarity/search_kernel_set.h"

#include <cstdlib>
#include <string>

#include "core/similarity/instruction_set_searches.h"

namespace identity::similarity {

std::vector<const SearchKernelSet*> SupportedSearchKernels() {
  std::vector<const SearchKernelSet*> sets{&kPortableSearch};
#if defined(__x86_64__)
  // The AVX2 file counts bits with nibble lookups, and uses no POPCNT instruction.
  if (__builtin_cpu_supports("avx2")) sets.push_back(&kAvx2Search);
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq")) sets.push_back(&kAvx512Search);
#elif defined(__aarch64__)
  sets.push_back(&kNeonSearch);
#endif
  return sets;
}

const SearchKernelSet& SearchKernelsNamed(std::string_view wanted) {
  const std::vector<const SearchKernelSet*> sets = SupportedSearchKernels();
  if (wanted.empty()) return *sets.back();
  std::string names;
  for (const SearchKernelSet* set : sets) {
    if (set->name == wanted) return *set;
    names += (names.empty() ? "" : ", ") + std::string(set->name);
  }
  throw UnsupportedSimilarityKernel("IDENTITY_SIMILARITY_KERNEL=" + std::string(wanted) +
                                    " names no similarity kernel of this processor, which has " + names);
}

const SearchKernelSet& ChosenSearchKernels() {
  static const SearchKernelSet& chosen = []() -> const SearchKernelSet& {
    const char* const wanted = std::getenv("IDENTITY_SIMILARITY_KERNEL");
    return SearchKernelsNamed(wanted != nullptr ? wanted : "");
  }();
  return chosen;
}

}  // namespace identity::similarity
