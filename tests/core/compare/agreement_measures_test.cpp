#include "core/compare/agreement_measures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/reference_tally.h"

namespace identity {
namespace {

using test::ReferenceTally;

using Jaccard = std::array<std::optional<double>, kSetCount>;

struct MeasureCase {
  const char* name;
  std::string first, second;  // one marker per record
  std::optional<double> kappa;
  Jaccard jaccard;
};

void PrintTo(const MeasureCase& c, std::ostream* out) { *out << c.name; }

class AgreementMeasuresTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(AgreementMeasuresTest, KappaAndJaccardOfTheFiveCategories) {
  const MeasureCase& c = GetParam();
  const ContingencyTable table = MakeContingencyTable(ReferenceTally(c.first, c.second));
  const std::optional<double> kappa = CohenKappa(table);
  ASSERT_EQ(kappa.has_value(), c.kappa.has_value());
  if (kappa) {
    EXPECT_DOUBLE_EQ(*kappa, *c.kappa);
  }
  const Jaccard jaccard = JaccardIndices(table);
  for (int set = 0; set < kSetCount; ++set) {
    ASSERT_EQ(jaccard[set].has_value(), c.jaccard[set].has_value()) << "set " << set;
    if (jaccard[set]) {
      EXPECT_DOUBLE_EQ(*jaccard[set], *c.jaccard[set]) << "set " << set;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AgreementMeasuresTest,
    ::testing::Values(
        // Rows ++-**x, columns +--*+x: pe = 9/36, po = 4/6.
        MeasureCase{"WorkedExample", "++-**x", "+--*+x", 10.0 / 18.0, {1.0 / 3.0, 0.5, std::nullopt, 0.5}},
        MeasureCase{"SameSplits", "+-#*x", "+-#*x", 1.0, {1.0, 1.0, 1.0, 1.0}},
        // x and y are different bytes but the same category: po = 1 here, not the agreement count's 1/2.
        MeasureCase{"OtherBytesShareNoSet", "+x", "+y", 1.0, {1.0, std::nullopt, std::nullopt, std::nullopt}},
        MeasureCase{"CompleteDisagreement", "++--", "--++", -1.0, {0.0, 0.0, std::nullopt, std::nullopt}},
        // A set that only split 1 uses has a Jaccard index of 0, not "n/a".
        MeasureCase{"OnlySplit1UsesASet", "+++-", "----", 0.0, {0.0, 0.25, std::nullopt, std::nullopt}},
        // Everything in one and the same set: pe = 1, kappa undefined.
        MeasureCase{"OneSetOnly", "+++", "+++", std::nullopt, {1.0, std::nullopt, std::nullopt, std::nullopt}},
        // Different bytes that are no marker share the category "no set": again pe = 1.
        MeasureCase{"NoSetOnly", "xyz", "abc", std::nullopt, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}}),
    [](const auto& info) { return info.param.name; });

TEST(ContingencyTableTest, TotalsOfRowsAndColumns) {
  const ContingencyTable table = MakeContingencyTable(ReferenceTally("++-**x", "+--*+x"));
  EXPECT_EQ(table.counts[3][0], 1u);  // validation in split 1, training in split 2
  EXPECT_EQ(table.rowTotals, (std::array<std::uint64_t, kCategoryCount>{2, 1, 0, 2, 1}));
  EXPECT_EQ(table.columnTotals, (std::array<std::uint64_t, kCategoryCount>{2, 2, 0, 1, 1}));
  EXPECT_EQ(table.records, 6u);
}

// Published kappas of square tables (rows rater 1, columns rater 2), in the first categories.
struct PublishedKappa {
  const char* name;
  std::vector<std::vector<std::uint64_t>> counts;
  double kappa;
  double tolerance;  // half a unit in the last published digit
};

void PrintTo(const PublishedKappa& c, std::ostream* out) { *out << c.name; }

class PublishedKappaTest : public ::testing::TestWithParam<PublishedKappa> {};

TEST_P(PublishedKappaTest, MatchesThePublishedValue) {
  SplitTally tally;
  for (std::size_t row = 0; row < GetParam().counts.size(); ++row) {
    for (std::size_t column = 0; column < GetParam().counts[row].size(); ++column) {
      tally.categories[row][column] = GetParam().counts[row][column];
      tally.records += GetParam().counts[row][column];
    }
  }
  const std::optional<double> kappa = CohenKappa(MakeContingencyTable(tally));
  ASSERT_TRUE(kappa.has_value());
  EXPECT_NEAR(*kappa, GetParam().kappa, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    References, PublishedKappaTest,
    ::testing::Values(
        // scikit-learn, sklearn.metrics.cohen_kappa_score, the example of its documentation:
        // y1 = [neg, pos, neg, neu, pos], y2 = [neg, pos, neg, neu, neg] gives 0.6875.
        PublishedKappa{"ScikitLearnDocumentation", {{2, 0, 0}, {1, 1, 0}, {0, 0, 1}}, 0.6875, 1e-15},
        // SAS/STAT, PROC FREQ, "Getting Started: Agreement Study": two dermatologists rate 88
        // patients terrible, poor, marginal or clear; the simple kappa coefficient is 0.3449.
        PublishedKappa{"SasSkinCondition", {{10, 4, 1, 0}, {5, 10, 12, 2}, {2, 4, 12, 5}, {0, 2, 6, 13}}, 0.3449, 5e-5},
        // R package vcd, Kappa(SexualFun) (husband's and wife's ratings, 91 couples): unweighted
        // kappa 0.1293.
        PublishedKappa{"VcdSexualFun", {{7, 7, 2, 3}, {2, 8, 3, 7}, {1, 5, 4, 9}, {2, 8, 9, 14}}, 0.1293, 5e-5},
        // The textbook two-rater example (50 proposals, yes/yes 20, yes/no 5, no/yes 10, no/no 15)
        // of the encyclopaedia article on Cohen's kappa: 0.4.
        PublishedKappa{"TwoByTwoTextbook", {{20, 5}, {10, 15}}, 0.4, 1e-15}),
    [](const auto& info) { return info.param.name; });

TEST(CohenKappaTest, CountsBeyondThirtyTwoBitsStayExact) {
  SplitTally tally;
  tally.categories[0][0] = 3'000'000'000;
  tally.categories[0][1] = 1'000'000'000;
  tally.categories[1][1] = 2'000'000'000;
  tally.records = 6'000'000'000;
  // po = 5/6, pe = (4e9 * 3e9 + 2e9 * 3e9) / 36e18 = 1/2.
  EXPECT_DOUBLE_EQ(*CohenKappa(MakeContingencyTable(tally)), 2.0 / 3.0);
}

}  // namespace
}  // namespace identity
