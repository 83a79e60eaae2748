#include "core/similarity/nearest_neighbours.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/random_fingerprints.h"
#include "tests/support/reference_nearest.h"

namespace identity::similarity {
namespace {

using test::Fingerprint;

std::vector<Neighbour> Search(std::size_t bits, const std::vector<Fingerprint>& queries,
                              const std::vector<Fingerprint>& references, const SearchOptions& options) {
  return NearestNeighbours(test::SetOf(bits, queries), SortedReferences(test::SetOf(bits, references)), options);
}

// Random sets of one width, the fingerprints of each set at one density, or every density in turn
// (kMixed): the nearest references of every kernel equal the plain reference's. Sets at density 0
// or 1 are all ties.
constexpr double kMixed = -1;

class RandomSetsTest : public ::testing::TestWithParam<std::tuple<std::size_t, double>> {};

std::vector<Fingerprint> RandomSet(std::size_t count, std::size_t bits, double density, std::mt19937_64& random) {
  if (density != kMixed) return test::RandomFingerprints(count, bits, density, random);
  std::vector<Fingerprint> fingerprints;
  for (std::size_t i = 0; i < count; ++i)
    fingerprints.push_back(test::RandomFingerprints(1, bits, std::vector{0.0, 0.02, 0.5, 1.0}[i % 4], random)[0]);
  return fingerprints;
}

TEST_P(RandomSetsTest, EveryKernelFindsTheReferenceNearest) {
  const auto [bits, density] = GetParam();
  std::mt19937_64 random(bits);
  // Counts that fill no whole tile of queries or references.
  const std::vector<Fingerprint> queries = RandomSet(37, bits, density, random);
  const std::vector<Fingerprint> references = RandomSet(151, bits, density, random);
  const std::vector<Neighbour> expected = test::ReferenceNearest(queries, references);
  for (const SearchKernelSet* kernels : SupportedSearchKernels())
    EXPECT_EQ(Search(bits, queries, references, {.threads = 1, .kernels = kernels}), expected)
        << NameOf(kernels->instructions);
}

std::string WidthAndDensity(const ::testing::TestParamInfo<std::tuple<std::size_t, double>>& info) {
  const auto [bits, density] = info.param;
  const char* name = density == kMixed ? "Mixed" : density == 0 ? "Empty" : density == 1 ? "Full" : "Sparse";
  return std::to_string(bits) + "Bits" + (density == 0.5 ? "Half" : name);
}

INSTANTIATE_TEST_SUITE_P(WidthsAndDensities, RandomSetsTest,
                         ::testing::Combine(::testing::Values(64, 128, 1024, 2048, 2112),
                                            ::testing::Values(0.0, 0.02, 0.5, 1.0, kMixed)),
                         WidthAndDensity);

// Small sets where the rule for equally near references decides: of those, the lowest index in the
// caller's order, whatever their order by bit count; fingerprints with no bit set included.
struct Ties {
  const char* name;
  std::vector<std::size_t> query;                    // the bits set
  std::vector<std::vector<std::size_t>> references;  // likewise
  std::uint32_t nearest;
};

void PrintTo(const Ties& row, std::ostream* out) { *out << row.name; }

class TiesTest : public ::testing::TestWithParam<Ties> {};

constexpr std::size_t kTieBits = 2112;

Fingerprint WithBits(const std::vector<std::size_t>& bits) {
  Fingerprint fingerprint(kTieBits / 64);
  for (const std::size_t bit : bits) fingerprint[bit / 64] |= std::uint64_t{1} << (bit % 64);
  return fingerprint;
}

TEST_P(TiesTest, EveryKernelTakesTheLowestIndex) {
  const std::vector<Fingerprint> queries{WithBits(GetParam().query)};
  std::vector<Fingerprint> references;
  for (const std::vector<std::size_t>& bits : GetParam().references) references.push_back(WithBits(bits));
  const std::vector<Neighbour> expected = test::ReferenceNearest(queries, references);
  ASSERT_EQ(expected[0].reference, GetParam().nearest);
  for (const SearchKernelSet* kernels : SupportedSearchKernels())
    for (const bool bound : {true, false})
      EXPECT_EQ(Search(kTieBits, queries, references, {.threads = 1, .bound = bound, .kernels = kernels}), expected)
          << NameOf(kernels->instructions) << (bound ? " with" : " without") << " the bound";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TiesTest,
    ::testing::Values(Ties{"DuplicateReferences", {1, 5, 2100}, {{1, 5}, {1, 5, 2100}, {1, 5, 2100}, {1, 5, 2100}}, 1},
                      // 2/4 and 4/8: the second, with fewer bits, comes first by bit count.
                      Ties{"EquallyNearWithFewerBitsAfter", {0, 1, 2, 3}, {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}}, 0},
                      Ties{"EquallyNearWithMoreBitsAfter", {0, 1, 2, 3}, {{9}, {0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}}, 1},
                      Ties{"EmptyQueryMeetsEmptyReferences", {}, {{3}, {}, {}}, 1},
                      Ties{"EmptyQueryWithoutEmptyReference", {}, {{3, 4, 2111}, {3}}, 0},
                      Ties{"NothingInCommonWithAnyReference", {7, 64}, {{8, 9, 10}, {}, {11}}, 0},
                      Ties{"EmptyReferenceFirstOfManyAtZero", {7, 64}, {{}, {8, 9, 10}}, 0}),
    [](const ::testing::TestParamInfo<Ties>& info) { return info.param.name; });

// References of every bit count, where the bound passes over many: the answers are those of the
// search without the bound and of the plain reference. Planted for each query, three references
// exactly as near (1/2) at the bound below (b = a / 2), inside (b = a) and at the bound above
// (b = 2a): the one with the lowest index wins, though the search meets the inside one first and a
// bound that passed over equals would skip the others.
struct BoundCase {
  const char* name;
  std::size_t bits;
  std::size_t planted;  // which of below, inside, above gets the lowest index; 3: none planted
};

void PrintTo(const BoundCase& row, std::ostream* out) { *out << row.name; }

class BoundTest : public ::testing::TestWithParam<BoundCase> {};

std::vector<Fingerprint> EveryBitCount(std::size_t count, std::size_t bits, std::mt19937_64& random) {
  std::vector<Fingerprint> fingerprints;
  std::uniform_real_distribution<double> density(0, 0.3);
  for (std::size_t i = 0; i < count; ++i)
    fingerprints.push_back(test::RandomFingerprints(1, bits, density(random), random)[0]);
  return fingerprints;
}

// A query of 60 bits in word `word`, and three fingerprints equally near it (1/2): 30 of its bits;
// 40 of them and 20 others; all 60 and 60 others, the others in the next word.
std::vector<Fingerprint> PlantedQueryAndThree(std::size_t bits, std::size_t word) {
  std::vector<Fingerprint> planted(4, Fingerprint(bits / 64));
  planted[0][word] = ~std::uint64_t{0} >> 4;
  planted[1][word] = ~std::uint64_t{0} >> 34;
  planted[2][word] = ~std::uint64_t{0} >> 24;
  planted[2][word + 1] = ~std::uint64_t{0} >> 44;
  planted[3][word] = planted[0][word];
  planted[3][word + 1] = ~std::uint64_t{0} >> 4;
  return planted;
}

TEST_P(BoundTest, BoundChangesNoAnswer) {
  const std::size_t bits = GetParam().bits;
  std::mt19937_64 random(11);
  std::vector<Fingerprint> queries = EveryBitCount(30, bits, random);
  std::vector<Fingerprint> references = EveryBitCount(1504, bits, random);
  if (GetParam().planted < 3) {
    // Two queries with no bit in common, each with its three after the others and the chosen one
    // before them.
    queries.clear();
    for (const std::size_t word : {0, 2}) {
      const std::vector<Fingerprint> planted = PlantedQueryAndThree(bits, word);
      queries.push_back(planted[0]);
      for (std::size_t which = 0; which < 3; ++which) {
        if (which == GetParam().planted) {
          references.insert(references.begin(), planted[1 + which]);
        } else {
          references.push_back(planted[1 + which]);
        }
      }
    }
  }
  const std::vector<Neighbour> expected = test::ReferenceNearest(queries, references);
  if (GetParam().planted < 3) {
    ASSERT_EQ(expected[0].reference, 1);
    ASSERT_EQ(expected[1].reference, 0);
    ASSERT_EQ(expected[0].Similarity(), 0.5);
  }
  for (const SearchKernelSet* kernels : SupportedSearchKernels()) {
    EXPECT_EQ(Search(bits, queries, references, {.threads = 1, .bound = true, .kernels = kernels}), expected)
        << NameOf(kernels->instructions);
    EXPECT_EQ(Search(bits, queries, references, {.threads = 1, .bound = false, .kernels = kernels}), expected)
        << NameOf(kernels->instructions);
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, BoundTest,
                         ::testing::Values(BoundCase{"EveryBitCount2048", 2048, 3},
                                           BoundCase{"EveryBitCount128", 128, 3},
                                           BoundCase{"LowestIndexAtTheBoundBelow", 2048, 0},
                                           BoundCase{"LowestIndexInside", 2048, 1},
                                           BoundCase{"LowestIndexAtTheBoundAbove", 2048, 2}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// The queries divided among one thread or several find what one thread finds alone.
class ThreadsTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ThreadsTest, AnyNumberOfThreadsFindsTheSame) {
  std::mt19937_64 random(5);
  // Several blocks of queries, so that every thread has some.
  const std::vector<Fingerprint> queries = test::RandomFingerprints(300, 1024, 0.03, random);
  const std::vector<Fingerprint> references = test::RandomFingerprints(200, 1024, 0.03, random);
  EXPECT_EQ(Search(1024, queries, references, {.threads = GetParam()}), test::ReferenceNearest(queries, references));
}

INSTANTIATE_TEST_SUITE_P(Counts, ThreadsTest, ::testing::Values(1U, 2U, 3U, 8U, 0U));

// The count of queries searched, watched from another thread, and the request to stop, on one
// thread or several: a search left alone counts every query (those with no bit set among them); a
// stop asked for before it, or once some blocks are done, ends it with SearchStopped before the
// last block.
class WatchedSearchTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(WatchedSearchTest, CountsEveryQueryAndStopsBetweenBlocks) {
  std::mt19937_64 random(9);
  std::vector<Fingerprint> queries = test::RandomFingerprints(64 * 200, 1024, 0.03, random);
  queries[7] = Fingerprint(1024 / 64);  // no bit set: found at once, counted with the rest
  const std::vector<Fingerprint> references = test::RandomFingerprints(4000, 1024, 0.03, random);
  const FingerprintSet querySet = test::SetOf(1024, queries);
  const SortedReferences sorted(test::SetOf(1024, references));

  std::atomic<std::uint64_t> searched{0};
  std::atomic<bool> stop{false};
  const SearchOptions options{.threads = GetParam(), .searched = &searched, .stop = &stop};
  NearestNeighbours(querySet, sorted, options);
  EXPECT_EQ(searched.load(), queries.size());

  searched = 0;
  stop = true;
  EXPECT_THROW(NearestNeighbours(querySet, sorted, options), SearchStopped);
  EXPECT_EQ(searched.load(), 1U);  // the query with no bit set alone

  searched = 0;
  stop = false;
  std::thread watcher([&] {
    while (searched.load() < 64 * 3) std::this_thread::yield();
    stop = true;
  });
  EXPECT_THROW(NearestNeighbours(querySet, sorted, options), SearchStopped);
  watcher.join();
  EXPECT_LT(searched.load(), queries.size());
}

INSTANTIATE_TEST_SUITE_P(Counts, WatchedSearchTest, ::testing::Values(1U, 4U));

}  // namespace
}  // namespace identity::similarity
