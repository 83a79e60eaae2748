#include "core/compare/buffered_pair_tally.h"

#include "core/read/scan/kernel_set.h"

namespace identity {

void BufferedPairTally::Flush() {
  scan::TallyPairs(scan::ChosenKernelSet(), first_.data(), second_.data(), first_.size(), tally_);
  first_.clear();
  second_.clear();
}

}  // namespace identity
