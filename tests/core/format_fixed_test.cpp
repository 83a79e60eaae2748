#include "format_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace identity {
namespace {

struct FixedCase {
  const char* name;
  long double value;
  int width, decimals;
  std::string text;
};

void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.name; }

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, Formats) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedTest,
    ::testing::Values(FixedCase{"HalfUpOnExactHalf", 6.25L, 7, 1, "    6.3"},
                      FixedCase{"StoredRatioJustBelowHalf", static_cast<long double>(0.0375) * 100.0L, 7, 1, "    3.7"},
                      FixedCase{"TwelvePointTwo", static_cast<long double>(49.0 / 400.0) * 100.0L, 7, 1, "   12.2"},
                      FixedCase{"ExtendedTotalRoundsUp", 23.0L / 80.0L * 100.0L, 7, 1, "   28.8"},
                      FixedCase{"DoubleTotalWouldRoundDown", 23.0 / 80.0 * 100.0, 7, 1, "   28.7"},
                      FixedCase{"FiveHundredthsAsDouble", 0.05, 7, 1, "    0.1"},
                      FixedCase{"NegativeKeepsItsSign", -0.05, 7, 1, "   -0.1"},
                      FixedCase{"NegativeZero", -0.0L, 3, 0, " -0"}, FixedCase{"HalfWithNoDecimals", 2.5L, 1, 0, "3"},
                      FixedCase{"WholeNumber", 4.0L, 9, 0, "        4"}, FixedCase{"Zero", 0.0L, 7, 1, "    0.0"},
                      FixedCase{"TwoDecimalsOfAHalf", 1.5L, 11, 2, "       1.50"},
                      FixedCase{"CarryIntoNewDigit", 9.96L, 7, 1, "   10.0"},
                      FixedCase{"CarryIntoLeadDigitAfterScaling", 99.96L, 7, 1, "  100.0"},
                      FixedCase{"Hundred", 100.0L, 7, 1, "  100.0"},
                      FixedCase{"TenThousand", 10000.0L, 9, 0, "    10000"},
                      FixedCase{"TwoThirds", 200.0L / 3.0L, 7, 1, "   66.7"},
                      FixedCase{"BetweenTenAndSixteenIsNotScaled", 12.345L, 8, 2, "   12.35"},
                      FixedCase{"LongerThanItsFieldIsNotCut", 123456.75L, 3, 1, "123456.8"},
                      FixedCase{"ManyDecimalsArePaddedWithZeros", 0.5L, 1, 20, "0.50000000000000000000"},
                      FixedCase{"DigitsPastTheNineteenthAreZeros", 1e25L, 1, 0, "10000000000000000000000000"},
                      FixedCase{"TenToThe35", 1e35L, 1, 0, "100000000000000000000000000000000000"},
                      FixedCase{"TwoToThe119", 0x1p119L, 1, 0, "664613997892457936000000000000000000"},
                      FixedCase{"NegativeLarge", -12345678901234567890.0L, 1, 1, "-12345678901234567890.0"},
                      FixedCase{"NegativeDecimalsCountAsNone", 2.5L, 1, -3, "3"},
                      FixedCase{"NotANumber", NAN, 5, 1, "  NAN"}, FixedCase{"Infinity", -INFINITY, 5, 1, " -INF"}),
    [](const auto& info) { return info.param.name; });

TEST(FormatFixedTest, RightAlignedNeverCuts) {
  EXPECT_EQ(RightAligned("ab", 4), "  ab");
  EXPECT_EQ(RightAligned("abcd", 2), "abcd");
  EXPECT_EQ(RightAligned("", 0), "");
  EXPECT_EQ(RightAligned("x", -3), "x");
}

// While 10^q has an exact extended form (q <= 27), one hardware division is correctly rounded,
// so it is a reference for the integer long division.
TEST(FormatFixedTest, DivisionByAPowerOfTenIsCorrectlyRounded) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> significand(1.0, 2.0);
  for (int q = 1; q <= 27; ++q) {
    const long double power = std::pow(10.0L, q);
    for (int i = 0; i < 2000; ++i) {
      const long double value = std::ldexp(
          static_cast<long double>(significand(random)) + static_cast<long double>(random() >> 40) * 0x1p-64L,
          static_cast<int>(random() % 200));
      ASSERT_EQ(DivideByPowerOfTen(value, q), value / power) << "q=" << q << " value=" << static_cast<double>(value);
    }
  }
}

}  // namespace
}  // namespace identity
