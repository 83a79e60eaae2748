/*
 * Checks the exact text FormatFixed produces for a value, a field width and a number of decimals,
 * then the padding helpers on their own. The values are built by ExtendedFloat's own conversions
 * and arithmetic, so a case covers the rounding of those steps as well as that of the printing.
 * Printing rounds halves up in magnitude, unlike the arithmetic, where ties go to even.
 */
#include "core/numbers/format_fixed.h"

#include <gtest/gtest.h>

#include "core/numbers/text_fields.h"
#include "tests/support/extended_float_print.h"

namespace identity {
namespace {

ExtendedFloat Whole(std::int64_t value) { return ExtendedFloat::FromInteger(value); }
ExtendedFloat Exact(double value) { return ExtendedFloat::FromDouble(value); }

struct FixedCase {
  const char* name;
  ExtendedFloat value;
  // The width is a minimum that counts the sign and the point; longer text is kept whole.
  int width, decimals;
  std::string text;
};

void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.name; }

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, Formats) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
}

// The two cases of 23/80 differ only in precision. In extended precision the quotient is a fifth
// of a unit too low, and times 100 that is 0.3125 of a unit at 28.75, so the product rounds back
// to exactly 28.75 and prints 28.8. In double the error grows to 0.625 of a unit, the product
// lands one unit below 28.75, and 28.7 is printed. Large values keep limited digits: 2^119 is
// 664613997892457936451…, of which 18 digits are printed and the rest become zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedTest,
    ::testing::Values(
        FixedCase{"HalfUpOnExactHalf", Exact(6.25), 7, 1, "    6.3"},
        FixedCase{"StoredRatioJustBelowHalf", Exact(0.0375) * Whole(100), 7, 1, "    3.7"},
        FixedCase{"TwelvePointTwo", Exact(49.0 / 400.0) * Whole(100), 7, 1, "   12.2"},
        FixedCase{"ExtendedTotalRoundsUp", Whole(23) / Whole(80) * Whole(100), 7, 1, "   28.8"},
        FixedCase{"DoubleTotalWouldRoundDown", Exact(23.0 / 80.0 * 100.0), 7, 1, "   28.7"},
        FixedCase{"FiveHundredthsAsDouble", Exact(0.05), 7, 1, "    0.1"},
        FixedCase{"NegativeKeepsItsSign", Exact(-0.05), 7, 1, "   -0.1"},
        FixedCase{"NegativeZero", Exact(-0.0), 3, 0, " -0"}, FixedCase{"HalfWithNoDecimals", Exact(2.5), 1, 0, "3"},
        FixedCase{"WholeNumber", Whole(4), 9, 0, "        4"}, FixedCase{"Zero", Whole(0), 7, 1, "    0.0"},
        FixedCase{"TwoDecimalsOfAHalf", Exact(1.5), 11, 2, "       1.50"},
        FixedCase{"CarryIntoNewDigit", Exact(9.96), 7, 1, "   10.0"},
        FixedCase{"CarryIntoLeadDigitAfterScaling", Exact(99.96), 7, 1, "  100.0"},
        FixedCase{"Hundred", Whole(100), 7, 1, "  100.0"}, FixedCase{"TenThousand", Whole(10000), 9, 0, "    10000"},
        FixedCase{"TwoThirds", Whole(200) / Whole(3), 7, 1, "   66.7"},
        // 12.34499999999999999417…: from 10 up 19 significant digits are kept, and the 20th
        // (a 4) rounds down; scaled to 1.234… first it would keep 18 and print 12.35.
        FixedCase{"BetweenTenAndSixteenIsNotScaled", ExtendedFloat::FromParts(false, 0xc5851eb851eb8518, -60), 8, 2,
                  "   12.34"},
        FixedCase{"LongerThanItsFieldIsNotCut", Exact(123456.75), 3, 1, "123456.8"},
        FixedCase{"ManyDecimalsArePaddedWithZeros", Exact(0.5), 1, 20, "0.50000000000000000000"},
        // 10^25 = 5^25 × 2^25 is exact with a 64-bit significand.
        FixedCase{"DigitsPastTheNineteenthAreZeros", ExtendedFloat::FromParts(false, 298023223876953125, 25), 1, 0,
                  "10000000000000000000000000"},
        FixedCase{"TenToThe35", Whole(100'000'000'000'000'000) * Whole(1'000'000'000'000'000'000), 1, 0,
                  "100000000000000000000000000000000000"},
        FixedCase{"TwoToThe119", ExtendedFloat::FromParts(false, 1, 119), 1, 0, "664613997892457936000000000000000000"},
        FixedCase{"NegativeLarge", ExtendedFloat::FromParts(true, 12345678901234567890ULL, 0), 1, 1,
                  "-12345678901234567890.0"},
        FixedCase{"NegativeDecimalsCountAsNone", Exact(2.5), 1, -3, "3"}),
    [](const auto& info) { return info.param.name; });

TEST(TextFieldsTest, PadToTheWidthAndNeverCut) {
  EXPECT_EQ(RightAligned("ab", 4), "  ab");
  EXPECT_EQ(LeftAligned("ab", 4), "ab  ");
  EXPECT_EQ(RightAligned("abcd", 2), "abcd");
  EXPECT_EQ(LeftAligned("abcd", 2), "abcd");
  EXPECT_EQ(RightAligned("", 0), "");
  // A negative width must mean no padding; turned into an unsigned count, it would ask for an
  // enormous one.
  EXPECT_EQ(RightAligned("x", -3), "x");
  EXPECT_EQ(LeftAligned("x", -3), "x");
}

}  // namespace
}  // namespace identity
