#include "core/sets/split_tally.h"

#include <gtest/gtest.h>

#include <random>

#include "core/read/scan/kernel_set.h"
#include "tests/support/reference_tally.h"

namespace identity {
namespace {

// Every kernel set tallies like the reference, whole blocks and tails alike, and adds to what the
// tally held.
TEST(SplitTallyTest, EveryKernelSetMatchesTheReference) {
  std::mt19937 random(7);
  const std::string bytes = "+-#*x\x1a \n";
  for (const std::size_t size : {0u, 1u, 63u, 64u, 65u, 130u, 1000u}) {
    std::string first(size, ' '), second(size, ' ');
    for (std::size_t i = 0; i < size; ++i) {
      first[i] = bytes[random() % bytes.size()];
      second[i] = random() % 2 ? first[i] : bytes[random() % bytes.size()];
    }
    SplitTally expected = test::ReferenceTally(first + "+x", second + "-x");
    for (const scan::KernelSet* kernels : scan::SupportedKernelSets()) {
      SplitTally tally = test::ReferenceTally("+x", "-x");
      scan::TallyPairs(*kernels, reinterpret_cast<const unsigned char*>(first.data()),
                       reinterpret_cast<const unsigned char*>(second.data()), size, tally);
      EXPECT_EQ(tally, expected) << NameOf(kernels->instructions) << ", " << size << " pairs";
    }
  }
}

TEST(SplitTallyTest, ReferenceCountsCategoriesAndAnyEqualByte) {
  const SplitTally tally = test::ReferenceTally("+-xx#", "+*xy#");
  EXPECT_EQ(tally.categories[0][0], 1u);
  EXPECT_EQ(tally.categories[1][3], 1u);
  EXPECT_EQ(tally.categories[kNoSet][kNoSet], 2u);
  EXPECT_EQ(tally.categories[2][2], 1u);
  EXPECT_EQ(tally.agreement, 3u);  // +, x and #; x against y differ though both are no set
  EXPECT_EQ(tally.records, 5u);
}

}  // namespace
}  // namespace identity
