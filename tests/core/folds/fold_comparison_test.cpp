/*
 * Checks the comparison of two assignments of the same records to folds whose numbering need not
 * agree. TallyFolds counts the records for each pair of folds, and CompareFolds matches folds one
 * to one so that the matched pairs hold as many records as possible. Random small tables are held
 * against an exhaustive search, and fixed cases pin down the matching, the agreement and the
 * refusals.
 */
#include "core/folds/fold_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace identity {
namespace {

// The random trials draw folds from this value up to k - 1, so it must lie directly below fold 0;
// a number lower still is refused, as the last test shows.
constexpr std::int64_t kNone = FoldAssignment::kNoFold;

// The most records on matched pairs, by trying every way to match the smaller side's folds.
std::uint64_t BruteForceMatched(const FoldTable& table) {
  // The permutation runs over the larger side, and its first `smaller` entries say which fold each
  // fold of the smaller side gets. With 3 rows and 2 columns, the order 2, 0, 1 pairs column 0
  // with row 2 and column 1 with row 0.
  const bool rowsSmaller = table.rows <= table.columns;
  const std::size_t larger = std::max(table.rows, table.columns), smaller = std::min(table.rows, table.columns);
  std::vector<std::size_t> order(larger);
  // next_permutation visits every order only when it starts from the ascending one.
  std::iota(order.begin(), order.end(), 0);
  std::uint64_t best = 0;
  do {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < smaller; ++i) sum += rowsSmaller ? table.At(i, order[i]) : table.At(order[i], i);
    best = std::max(best, sum);
  } while (std::next_permutation(order.begin(), order.end()));
  return best;
}

TEST(FoldComparisonTest, MatchesAsManyRecordsAsEveryMatchingTried) {
  // A fixed seed repeats the same trials on each run with the same standard library. At most 7
  // folds a side keeps the search to 7! = 5040 orders a trial.
  std::mt19937 random(20270104);
  for (int trial = 0; trial < 300; ++trial) {
    const std::size_t k1 = std::uniform_int_distribution<std::size_t>(1, 7)(random);
    const std::size_t k2 = std::uniform_int_distribution<std::size_t>(1, 7)(random);
    const std::size_t records = std::uniform_int_distribution<std::size_t>(0, 60)(random);
    FoldAssignment first{{}, k1}, second{{}, k2};
    for (std::size_t record = 0; record < records; ++record) {
      // A fold now and then without a record; a record now and then without a fold.
      first.fold.push_back(std::uniform_int_distribution<std::int64_t>(kNone, static_cast<std::int64_t>(k1) - 1)(random));
      second.fold.push_back(std::uniform_int_distribution<std::int64_t>(kNone, static_cast<std::int64_t>(k2) - 1)(random));
    }
    const FoldComparison comparison = CompareFolds(first, second);
    SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << k1 << " x " << k2);
    // Only the total is compared, since several matchings can reach the same best sum; the loop
    // below checks that the one returned is a valid matching.
    EXPECT_EQ(comparison.matched, BruteForceMatched(comparison.table));
    ASSERT_EQ(comparison.matching.size(), std::min(k1, k2));
    std::vector<bool> secondUsed(k2, false);
    for (std::size_t i = 0; i < comparison.matching.size(); ++i) {
      const MatchedFolds& pair = comparison.matching[i];
      if (i > 0) {
        EXPECT_LT(comparison.matching[i - 1].first, pair.first);
      }
      // at() throws for a fold outside the second assignment, so the unchecked write after it
      // stays in range.
      EXPECT_FALSE(secondUsed.at(pair.second));
      secondUsed[pair.second] = true;
      EXPECT_EQ(pair.records, comparison.table.At(pair.first, pair.second));
    }
  }
}

struct FoldCase {
  const char* name;
  FoldAssignment first, second;
  std::vector<MatchedFolds> matching;
  std::optional<double> agreement;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FoldCase; failures then show the case's name.
void PrintTo(const FoldCase& c, std::ostream* out) { *out << c.name; }

class FoldCases : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldCases, MatchesAndAgrees) {
  const FoldCase& c = GetParam();
  const FoldComparison comparison = CompareFolds(c.first, c.second);
  EXPECT_EQ(comparison.matching, c.matching);
  // The agreement is the matched records divided by those with a fold in both, and has no value
  // when there are none. Writing 4.0 / 6 as a division yields the same double, so exact comparison
  // works.
  EXPECT_EQ(comparison.Agreement(), c.agreement);
}

// In "more folds first", fold 0 shares two records with fold 1, fold 1 shares two with fold 0, and
// fold 2 shares one with each; leaving fold 2 out keeps 2 + 2 = 4 of 6 records.
INSTANTIATE_TEST_SUITE_P(
    Folds, FoldCases,
    testing::Values(
        // The same folds numbered otherwise agree entirely.
        FoldCase{"relabelled", {{0, 0, 1, 1, 2, 2}, 3}, {{2, 2, 0, 0, 1, 1}, 3}, {{0, 2, 2}, {1, 0, 2}, {2, 1, 2}}, 1.0},
        // Three folds against two: one of the three stays unmatched.
        FoldCase{"more folds first", {{0, 0, 1, 1, 2, 2}, 3}, {{1, 1, 0, 0, 0, 1}, 2}, {{0, 1, 2}, {1, 0, 2}}, 4.0 / 6},
        FoldCase{"more folds second", {{1, 1, 0, 0, 0, 1}, 2}, {{0, 0, 1, 1, 2, 2}, 3}, {{0, 1, 2}, {1, 0, 2}}, 4.0 / 6},
        // A fold that holds no record is matched to what is left.
        FoldCase{"empty fold", {{0, 0, 2, 2}, 3}, {{1, 1, 0, 0}, 3}, {{0, 1, 2}, {1, 2, 0}, {2, 0, 2}}, 1.0},
        // Records without a fold in either are left out of the agreement.
        FoldCase{"records without a fold", {{0, kNone, 1, 1, kNone}, 2}, {{1, 0, kNone, 0, kNone}, 2},
                 {{0, 1, 1}, {1, 0, 1}}, 1.0},
        FoldCase{"no record in both", {{0, kNone}, 1}, {{kNone, 0}, 1}, {{0, 0, 0}}, std::nullopt},
        FoldCase{"no folds", {{kNone}, 0}, {{kNone}, 0}, {}, std::nullopt}),
    [](const testing::TestParamInfo<FoldCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, and each must be
      // unique within the suite.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(FoldComparisonTest, CountsRecordsWithoutAFoldApart) {
  // Records 0 and 5 have fold 0 in both, record 2 has a fold only in the first, records 1 and 4
  // only in the second, and record 3 in neither: 2 + 1 + 2 + 1 = 6.
  const FoldTable table = TallyFolds({{0, kNone, 1, kNone, kNone, 0}, 2}, {{0, 1, kNone, kNone, 0, 0}, 2});
  EXPECT_EQ(table.counts, (std::vector<std::uint64_t>{2, 0, 0, 0}));
  EXPECT_EQ(table.onlyInFirst, 1u);
  EXPECT_EQ(table.onlyInSecond, 2u);
  EXPECT_EQ(table.inNeither, 1u);
}

TEST(FoldComparisonTest, RefusesWhatItCannotCompare) {
  EXPECT_THROW(TallyFolds({{0, 1}, 2}, {{0}, 1}), std::invalid_argument);          // lengths differ
  EXPECT_THROW(TallyFolds({{0, 2}, 2}, {{0, 0}, 1}), std::invalid_argument);       // a fold beyond the count
  EXPECT_THROW(TallyFolds({{0, -2}, 2}, {{0, 0}, 1}), std::invalid_argument);      // a negative fold
  // The number of folds alone is over the limit here; the single record is in a valid fold.
  EXPECT_THROW(CompareFolds({{0}, kMostMatchedFolds + 1}, {{0}, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace identity
