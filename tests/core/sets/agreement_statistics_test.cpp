#include "core/sets/agreement_statistics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/extended_float_print.h"
#include "tests/support/reference_tally.h"

namespace identity {
namespace {

using test::FiguresOf;

const SetStatistics& Row(const ReportFigures& figures, char marker) {
  for (std::size_t set = 0; set < SetMarkerTable.size(); ++set)
    if (SetMarkerTable[set].marker == static_cast<unsigned char>(marker)) return figures.Sets[set];
  throw std::invalid_argument("no such set");
}

TEST(AgreementStatisticsTest, DifferentMarkersCountToEachSplitOnly) {
  const ReportFigures figures = FiguresOf("+", "-");
  EXPECT_EQ(Row(figures, '+').N1, 1);
  EXPECT_EQ(Row(figures, '+').N2, 0);
  EXPECT_EQ(Row(figures, '-').N1, 0);
  EXPECT_EQ(Row(figures, '-').N2, 1);
  EXPECT_EQ(Row(figures, '+').Identical + Row(figures, '-').Identical, 0);
  EXPECT_EQ(figures.Agreement, 0);
}

TEST(AgreementStatisticsTest, AnyEqualFirstByteAgreesButBelongsToNoSet) {
  const ReportFigures figures = FiguresOf("x +", "x +");
  EXPECT_EQ(figures.Agreement, 3);
  EXPECT_EQ(figures.SplitLength, 3);
  std::int64_t identicalInSets = 0;
  for (const SetStatistics& row : figures.Sets) identicalInSets += row.Identical;
  EXPECT_EQ(identicalInSets, 1);
}

TEST(AgreementStatisticsTest, CountsBeyondThirtyTwoBitsStayExact) {
  SplitTally tally;
  tally.records = 6'000'000'000;
  tally.agreement = 5'000'000'001;
  tally.categories[0][0] = 3'000'000'000;
  tally.categories[0][1] = 1'000'000'000;
  tally.categories[1][1] = 2'000'000'000;
  const ReportFigures figures = ComputeReportFigures(tally);
  EXPECT_EQ(figures.SplitLength, 6'000'000'000);
  EXPECT_EQ(figures.Agreement, 5'000'000'001);
  EXPECT_EQ(figures.Sets[0].N1, 4'000'000'000);
  EXPECT_EQ(figures.Sets[1].N2, 3'000'000'000);
  EXPECT_EQ(figures.Sets[0].Naverage, 3'500'000'000.0);
}

struct SetCase {
  const char* name;
  std::string first, second;
  std::int64_t n1, n2;
  double naverage;
  std::int64_t identical;
  double ratio;
  ExtendedFloat percent;
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

class SetStatisticsTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetStatisticsTest, ComputesTheTrainingRow) {
  const SetCase& c = GetParam();
  const SetStatistics row = Row(FiguresOf(c.first, c.second), '+');
  EXPECT_EQ(row.N1, c.n1);
  EXPECT_EQ(row.N2, c.n2);
  EXPECT_EQ(row.Naverage, c.naverage);
  EXPECT_EQ(row.Identical, c.identical);
  EXPECT_EQ(row.IdenticalRatio, c.ratio);
  EXPECT_EQ(row.IdenticalPercent, c.percent);
}

std::string Times(int count, char marker) { return std::string(static_cast<std::size_t>(count), marker); }

ExtendedFloat Exact(double value) { return ExtendedFloat::FromDouble(value); }

INSTANTIATE_TEST_SUITE_P(
    Rows, SetStatisticsTest,
    ::testing::Values(SetCase{"Unused", "-#", "*x", 0, 0, 0, 0, 0, Exact(0)},
                      SetCase{"FirstSplitOnly", "++++", "----", 4, 0, 2, 0, 0, Exact(0)},
                      SetCase{"SamePositions", "+-+", "+-+", 2, 2, 2, 2, 1, Exact(100)},
                      // 1 of 16: ratio and percent are exact.
                      SetCase{"SixPointTwoFive", "+" + Times(15, '+') + Times(15, '-'),
                              "+" + Times(15, '-') + Times(15, '+'), 16, 16, 16, 1, 0.0625, Exact(6.25)},
                      // 3 of 80: the stored ratio lies just below 0.0375, and the product, exact with 60 bits,
                      // keeps that.
                      SetCase{"ThreeOfEighty", Times(3, '+') + Times(77, '+') + Times(77, '-'),
                              Times(3, '+') + Times(77, '-') + Times(77, '+'), 80, 80, 80, 3, 0.0375,
                              ExtendedFloat::FromParts(false, 0x13333333333333 * 100, -52 - 5)}),
    [](const auto& info) { return info.param.name; });

TEST(AgreementStatisticsTest, SetRatioIsRoundedThroughADouble) {
  const SetStatistics row = Row(
      FiguresOf(Times(3, '+') + Times(77, '+') + Times(77, '-'), Times(3, '+') + Times(77, '-') + Times(77, '+')), '+');
  EXPECT_LT(row.IdenticalPercent, Exact(3.75));
  EXPECT_GT(row.IdenticalPercent, Exact(3.7499999999999996));
}

TEST(AgreementStatisticsTest, TotalPercentKeepsTheExtendedQuotient) {
  // 23 / 80 = 0.2875 is not exact in any binary format; the extended quotient times 100
  // rounds to 28.75 exactly, where double arithmetic would give 28.749999999999996.
  EXPECT_EQ(AgreementPercent(23, 80), Exact(28.75));
  // 2/3 rounds up to 0xAAAAAAAAAAAAAAAB × 2^-64; times 100 that rounds up again.
  EXPECT_EQ(AgreementPercent(4, 6), ExtendedFloat::FromParts(false, 0x8555555555555556, -57));
  EXPECT_EQ(AgreementPercent(10000, 10000), Exact(100));
}

}  // namespace
}  // namespace identity
