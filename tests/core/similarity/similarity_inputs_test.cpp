#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/instruction_sets/kernel_registry.h"
#include "core/similarity/fingerprint_set.h"
#include "core/similarity/nearest_neighbours.h"
#include "core/similarity/search_kernel_set.h"
#include "core/similarity/sorted_references.h"
#include "tests/support/reference_nearest.h"

namespace identity::similarity {
namespace {

// Inputs the search cannot take are refused with a message that names what is wrong.
struct Refusal {
  const char* name;
  std::function<void()> attempt;
  const char* message;
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, RefusesWithAMessage) {
  try {
    GetParam().attempt();
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    ::testing::Values(
        Refusal{"WidthNoMultipleOf64", [] { FingerprintSet set(100); },
                "a fingerprint of 100 bits cannot be packed in 64-bit words: give a positive multiple of 64"},
        Refusal{"NoWidth", [] { FingerprintSet set(0); }, "a fingerprint of 0 bits cannot be packed"},
        Refusal{"WordsOfNoWholeFingerprints", [] { FingerprintSet set(128, std::vector<std::uint64_t>(3)); },
                "3 words hold no whole number of fingerprints of 128 bits"},
        Refusal{"AddedOfAnotherWidth", [] { FingerprintSet(128).Add(std::vector<std::uint64_t>(3)); },
                "a fingerprint of 192 bits added to a set of 128-bit fingerprints"},
        Refusal{"OrderNamingAPositionTwice",
                [] {
                  FingerprintSet(64, std::vector<std::uint64_t>(3)).Reorder(std::vector<std::uint32_t>{0, 2, 2});
                },
                "an order that names a position twice"},
        Refusal{"SearchAcrossWidths",
                [] {
                  NearestNeighbours(FingerprintSet(128, std::vector<std::uint64_t>(2)),
                                    SortedReferences(FingerprintSet(64, std::vector<std::uint64_t>(1))));
                },
                "fingerprints of 128 bits cannot be compared with 64-bit ones"},
        Refusal{"NoReference",
                [] {
                  NearestNeighbours(FingerprintSet(64, std::vector<std::uint64_t>(1)),
                                    SortedReferences(FingerprintSet(64)));
                },
                "no reference fingerprint to compare with"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The similarity as a double, from the exact counts.
struct Counts {
  Neighbour nearest;
  double similarity;
};

void PrintTo(const Counts& row, std::ostream* out) { PrintTo(row.nearest, out); }

class SimilarityTest : public ::testing::TestWithParam<Counts> {};

TEST_P(SimilarityTest, IsTheNearestDoubleOfTheFraction) {
  EXPECT_EQ(GetParam().nearest.Similarity(), GetParam().similarity);
}

INSTANTIATE_TEST_SUITE_P(Fractions, SimilarityTest,
                         ::testing::Values(Counts{{0, 1, 2, 2}, 1.0 / 3}, Counts{{0, 0, 0, 0}, 1.0},
                                           Counts{{0, 0, 5, 0}, 0.0}, Counts{{0, 0, 0, 5}, 0.0},
                                           Counts{{0, 2048, 2048, 2048}, 1.0}, Counts{{0, 45, 50, 55}, 0.75}));

// The kernels by name, as IDENTITY_SIMILARITY_KERNEL names them: the fastest for no name, and a
// name this processor lacks refused with the list of those it has.
TEST(SearchKernelsNamedTest, NamesEveryKernelAndRefusesOthers) {
  const std::vector<const SearchKernelSet*> supported = SupportedSearchKernels();
  ASSERT_EQ(NameOf(supported.front()->instructions), "portable");
  EXPECT_EQ(&SearchKernelsNamed(""), supported.back());
  for (const SearchKernelSet* kernels : supported)
    EXPECT_EQ(&SearchKernelsNamed(NameOf(kernels->instructions)), kernels);
  try {
    SearchKernelsNamed("sse9");
    FAIL() << "accepted";
  } catch (const UnsupportedInstructionSet& error) {
    std::string expected = "IDENTITY_SIMILARITY_KERNEL=sse9 names no similarity kernel of this processor, which has ";
    for (const SearchKernelSet* kernels : supported)
      expected += std::string(NameOf(kernels->instructions)) + (kernels == supported.back() ? "" : ", ");
    EXPECT_EQ(error.what(), expected);
  }
}

}  // namespace
}  // namespace identity::similarity
