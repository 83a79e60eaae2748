#include "core/read/scan/kernel_set.h"

namespace identity::scan {

void TallyPairs(const KernelSet& kernels, const unsigned char* first, const unsigned char* second, std::size_t size,
                SplitTally& tally) {
  PairCounts counts{};
  kernels.countPairs(first, second, size, counts);
  for (int a = 0; a < kCategoryCount; ++a)
    for (int b = 0; b < kCategoryCount; ++b)
      tally.categories[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] += counts.categories[a][b];
  tally.agreement += counts.agreement;
  tally.records += size;
}

}  // namespace identity::scan
