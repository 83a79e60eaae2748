// The rounding of each operation, on values whose exact results were worked out by hand (or with
// rational arithmetic): these run on every machine, the comparison with the x87 hardware only on x86-64.
#include "core/numbers/extended_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "tests/support/extended_float_print.h"

namespace identity {
namespace {

// Exact for every std::int64_t, because the 64-bit significand has room for the largest magnitude,
// 2^63.
ExtendedFloat Whole(std::int64_t value) { return ExtendedFloat::FromInteger(value); }
// Takes the double as it is stored, not the decimal it was written as: Exact(0.1) has the
// significand 0xCCCCCCCCCCCCD000, while a tenth rounded to 64 bits would end in CCCD.
ExtendedFloat Exact(double value) { return ExtendedFloat::FromDouble(value); }
// Gives significand × 2^exponent, never negative. The top bit of the significand need not be set:
// Parts(3, 0) comes out as 0xC000000000000000 × 2^-62.
ExtendedFloat Parts(std::uint64_t significand, int exponent) {
  return ExtendedFloat::FromParts(false, significand, exponent);
}

// The significand of every power of two once normalised: 1 is 2^63 × 2^-63, hence the exponent -63
// in the case One.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

struct PartsCase {
  // Ends up in the test's name through the lambda of the suite, so it must be unique there and
  // hold no spaces or punctuation.
  const char* name;
  // Computed while GoogleTest builds the parameter list, before any test body runs, so an
  // expression that throws cannot be a case here; those belong in an EXPECT_THROW.
  ExtendedFloat value;
  bool negative;
  std::uint64_t significand;
  // The weight of the lowest significand bit, not of the whole value. Zero has the significand 0
  // and the exponent 0, whatever its sign.
  int exponent;
};

// GoogleTest finds this overload by the argument's type and prints the name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.name; }

class ExtendedFloatPartsTest : public ::testing::TestWithParam<PartsCase> {};

// Compares the three parts one by one, since operator== takes -0 and +0 as equal and would miss a
// wrong sign on zero.
TEST_P(ExtendedFloatPartsTest, HoldsTheRoundedResult) {
  const PartsCase& c = GetParam();
  EXPECT_EQ(c.value.SignBit(), c.negative);
  EXPECT_EQ(c.value.Significand(), c.significand) << std::hex << c.value.Significand();
  EXPECT_EQ(c.value.Exponent(), c.exponent);
}

// The quotients show the rounding by the part cut off. 2^65 / 3 is 0xAAAAAAAAAAAAAAAA and two
// thirds, so 1/3 rounds up to a final B with the exponent -65; 23/80 leaves only a fifth of a unit
// and rounds down. For a product tie, (2^63 + 3) × 3 = 3 × 2^63 + 9 halves to 0xC000000000000004
// and a half, and stays at the even 4. The sign comes from both operands even when the result is
// zero, so 0 / -5 and -3 × 0 are both -0.
INSTANTIATE_TEST_SUITE_P(
    Results, ExtendedFloatPartsTest,
    ::testing::Values(
        PartsCase{"Zero", Whole(0), false, 0, 0}, PartsCase{"One", Whole(1), false, kTop, -63},
        PartsCase{"NegativeSix", Whole(-6), true, 0xC000000000000000, -61},
        PartsCase{"SmallestInt64", Whole(std::numeric_limits<std::int64_t>::min()), true, kTop, 0},
        PartsCase{"LargestInt64", Whole(std::numeric_limits<std::int64_t>::max()), false, 0xFFFFFFFFFFFFFFFE, -1},
        PartsCase{"TenthAsDouble", Exact(0.1), false, 0xCCCCCCCCCCCCD000, -67},
        PartsCase{"NegativeZeroDouble", Exact(-0.0), true, 0, 0},
        PartsCase{"SmallestSubnormal", Exact(std::numeric_limits<double>::denorm_min()), false, kTop, -1137},
        PartsCase{"LargestDouble", Exact(std::numeric_limits<double>::max()), false, 0xFFFFFFFFFFFFF800, 960},
        PartsCase{"FromPartsNormalises", Parts(3, 0), false, 0xC000000000000000, -62},
        // Quotients: a first quotient of 64 bits needs one more step of the long division.
        PartsCase{"OneThirdRoundsUp", Whole(1) / Whole(3), false, 0xAAAAAAAAAAAAAAAB, -65},
        PartsCase{"TwentyThreeEightiethsRoundsDown", Whole(23) / Whole(80), false, 0x9333333333333333, -65},
        PartsCase{"QuotientSign", Whole(-1) / Whole(3), true, 0xAAAAAAAAAAAAAAAB, -65},
        PartsCase{"QuotientOfNegatives", Whole(-2) / Whole(-3), false, 0xAAAAAAAAAAAAAAAB, -64},
        PartsCase{"ZeroOverNegative", Whole(0) / Whole(-5), true, 0, 0},
        PartsCase{"ExactQuotient", Whole(-45) / Whole(6), true, 0xF000000000000000, -61},
        // Products of 65 bits ending in a one: exact halves go to the even neighbour.
        PartsCase{"ProductTieRoundsDownToEven", Parts(0x8000000000000003, 0) * Whole(3), false, 0xC000000000000004, 1},
        PartsCase{"ProductTieRoundsUpToEven", Parts(0x8000000000000001, 0) * Whole(3), false, 0xC000000000000002, 1},
        // (2^65 - 1) / 31 × 31 = 2^65 - 1: the tie rounds up all 64 ones into 2^65.
        PartsCase{"ProductCarriesIntoTheNextPower", Parts(0x1084210842108421, 0) * Whole(31), false, kTop, 2},
        PartsCase{"ProductSign", Whole(-3) * Whole(0), true, 0, 0},
        // Divisions by a power of ten: exact ones, then rounded ones past 10^27, where 5^q
        // no longer fits in 64 bits.
        PartsCase{"NoPowerOfTen", Exact(0.1).DividedByPowerOfTen(0), false, 0xCCCCCCCCCCCCD000, -67},
        PartsCase{"ExactPowerOfTen", Whole(1'000'000'000'000'000'000).DividedByPowerOfTen(18), false, kTop, -63},
        PartsCase{"PowerOfTenKeepsTheSign", Whole(-25).DividedByPowerOfTen(1), true, 0xA000000000000000, -62},
        PartsCase{"TwoToThe119OverTenToThe35", Parts(1, 119).DividedByPowerOfTen(35), false, 0xD4AD2DBFC3D07788, -61},
        PartsCase{"TwoToThe200OverTenToThe54", Parts(1, 200).DividedByPowerOfTen(54), false, 0xC428D05AA4751E4D, -43}),
    [](const auto& info) { return info.param.name; });

struct DoubleCase {
  const char* name;
  ExtendedFloat value;
  double rounded;
};

void PrintTo(const DoubleCase& c, std::ostream* out) { *out << c.name; }

class ExtendedFloatToDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

// Compares bit patterns, because 0.0 == -0.0 holds for doubles and would hide a lost sign.
TEST_P(ExtendedFloatToDoubleTest, RoundsTo53Bits) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(std::bit_cast<std::uint64_t>(c.value.ToDouble()), std::bit_cast<std::uint64_t>(c.rounded))
      << c.value.ToDouble();
}

// A double keeps 53 of the 64 bits, so the low 11 are dropped and 0x400 is exactly half a unit.
// With 0x400 the kept part is even and stays at 2^63; with 0xC00 it is odd, so the tie goes up to
// 2^63 + 0x1000, which is 0x1.0000000000002p63. One more bit, 0x401, is past the tie and goes up
// to 2^63 + 0x800. The last two cases are the ends of the range of normal doubles.
INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedFloatToDoubleTest,
    ::testing::Values(DoubleCase{"TieRoundsDownToEven", Parts(0x8000000000000400, 0), 0x1p63},
                      DoubleCase{"TieRoundsUpToEven", Parts(0x8000000000000C00, 0), 0x1.0000000000002p63},
                      DoubleCase{"AboveTheTie", Parts(0x8000000000000401, 0), 0x1.0000000000001p63},
                      DoubleCase{"CarriesIntoTheNextPower", Parts(0xFFFFFFFFFFFFFC00, 0), 0x1p64},
                      DoubleCase{"NegativeZero", Exact(-0.0), -0.0},
                      DoubleCase{"Negative", Whole(-3) / Whole(80), -0.0375},
                      DoubleCase{"SmallestNormal", Exact(0x1p-1022), 0x1p-1022},
                      DoubleCase{"LargestDouble", Exact(0x1.fffffffffffffp1023), 0x1.fffffffffffffp1023}),
    [](const auto& info) { return info.param.name; });

struct IntegerCase {
  const char* name;
  ExtendedFloat value;
  std::int64_t rounded;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << c.name; }

class ExtendedFloatIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// The result must fit std::int64_t after rounding; values that do not are in
// RefusesWhatItCannotHoldOrDo.
TEST_P(ExtendedFloatIntegerTest, RoundsToNearestEven) {
  EXPECT_EQ(GetParam().value.RoundedToInteger(), GetParam().rounded);
}

// Ties go to the even integer on both sides of zero: 2.5 and -2.5 give 2 and -2, 3.5 gives 4. In
// LowestBitIsAHalf, (2^63 + 1) / 2 is 2^62 and a half, so the tie falls back to 2^62. The double
// nearest to 0.1 is slightly above it, and times 10^17 it is about 10^16 + 0.555, which rounds to
// 10^16 + 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedFloatIntegerTest,
    ::testing::Values(
        IntegerCase{"Zero", Whole(0), 0}, IntegerCase{"HalfToZero", Exact(0.5), 0},
        IntegerCase{"AboveHalf", Exact(0.5000000000000001), 1}, IntegerCase{"TinyToZero", Parts(1, -200), 0},
        IntegerCase{"TwoAndAHalfToTwo", Exact(2.5), 2}, IntegerCase{"ThreeAndAHalfToFour", Exact(3.5), 4},
        IntegerCase{"NegativeTie", Exact(-2.5), -2}, IntegerCase{"NegativeAboveTie", Exact(-2.75), -3},
        IntegerCase{"LowestBitIsAHalf", Parts(0x8000000000000001, -1), 0x4000000000000000},
        IntegerCase{"LargestBelowTwoToThe63", Parts(0xFFFFFFFFFFFFFFFE, -1), std::numeric_limits<std::int64_t>::max()},
        IntegerCase{"SmallestInt64", Whole(std::numeric_limits<std::int64_t>::min()),
                    std::numeric_limits<std::int64_t>::min()},
        // The digits step of the formatter: 0.1 as a double, times 10^17.
        IntegerCase{"TenthTimesTenToThe17", Exact(0.1) * Whole(100'000'000'000'000'000), 10'000'000'000'000'001}),
    [](const auto& info) { return info.param.name; });

struct OrderCase {
  const char* name;
  ExtendedFloat a, b;
  // Weak rather than strong, since -0 and +0 are equivalent but can still be told apart by
  // SignBit().
  std::weak_ordering order;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class ExtendedFloatOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ExtendedFloatOrderTest, ComparesBothWays) {
  const OrderCase& c = GetParam();
  EXPECT_TRUE((c.a <=> c.b) == c.order);
  // Comparing 0 with an ordering reverses it, less becoming greater, so one expected value serves
  // both directions.
  EXPECT_TRUE((c.b <=> c.a) == (0 <=> c.order));
  EXPECT_EQ(c.a == c.b, c.order == 0);
}

// Each pair is settled at a different point. Zero needs its own rule: its exponent is 0, above the
// -263 of 2^-200, yet it is the smaller. Exponents must come before significands: 3 is
// 0xC000000000000000 × 2^-62 and 4 is 2^63 × 2^-61, so 3 has the larger significand. Below zero
// the order of magnitudes is reversed.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ExtendedFloatOrderTest,
    ::testing::Values(OrderCase{"ZerosOfBothSigns", Exact(-0.0), Whole(0), std::weak_ordering::equivalent},
                      OrderCase{"SameValue", Exact(0.1), Exact(0.1), std::weak_ordering::equivalent},
                      OrderCase{"ZeroAndPositive", Whole(0), Parts(1, -200), std::weak_ordering::less},
                      OrderCase{"ZeroAndNegative", Exact(-0.0), Whole(-1), std::weak_ordering::greater},
                      OrderCase{"SignsDiffer", Whole(-5), Whole(1), std::weak_ordering::less},
                      OrderCase{"ExponentsDiffer", Whole(3), Whole(4), std::weak_ordering::less},
                      OrderCase{"SignificandsDiffer", Whole(5), Whole(6), std::weak_ordering::less},
                      OrderCase{"NegativeExponentsDiffer", Whole(-3), Whole(-4), std::weak_ordering::greater},
                      OrderCase{"NegativeSignificandsDiffer", Whole(-5), Whole(-6), std::weak_ordering::greater}),
    [](const auto& info) { return info.param.name; });

// BinaryExponent is the power of two at or below the magnitude: 15 lies between 8 and 16 and gives
// 3, 0.75 gives -1.
TEST(ExtendedFloatTest, BinaryExponentAndAbs) {
  EXPECT_EQ(Whole(1).BinaryExponent(), 0);
  EXPECT_EQ(Whole(15).BinaryExponent(), 3);
  EXPECT_EQ(Whole(-16).BinaryExponent(), 4);
  EXPECT_EQ(Exact(0.75).BinaryExponent(), -1);
  EXPECT_EQ(Whole(-7).Abs(), Whole(7));
  EXPECT_FALSE(Exact(-0.0).Abs().SignBit());
}

TEST(ExtendedFloatTest, RefusesWhatItCannotHoldOrDo) {
  EXPECT_THROW(Exact(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
  EXPECT_THROW(Exact(-std::numeric_limits<double>::infinity()), std::domain_error);
  // A zero divisor is refused whatever its sign.
  EXPECT_THROW(Whole(1) / Exact(-0.0), std::domain_error);
  EXPECT_THROW(Whole(1).DividedByPowerOfTen(-1), std::out_of_range);
  EXPECT_THROW(Whole(1).DividedByPowerOfTen(ExtendedFloat::kMaxPowerOfTenDivisor + 1), std::out_of_range);
  EXPECT_THROW(Parts(1, 1024).ToDouble(), std::range_error);
  EXPECT_THROW(Parts(0xFFFFFFFFFFFFFFFF, 1024 - 64).ToDouble(), std::range_error);  // rounds up to 2^1024
  EXPECT_THROW(Parts(1, -1023).ToDouble(), std::range_error);
  // 2^63 is one past the largest std::int64_t; -2^63 has the same significand and exponent and
  // does fit, so the check depends on the sign.
  EXPECT_THROW(Parts(1, 63).RoundedToInteger(), std::range_error);
  EXPECT_THROW(Parts(0xFFFFFFFFFFFFFFFF, -1).RoundedToInteger(), std::range_error);  // rounds up to 2^63
  EXPECT_THROW(Parts(1, 64).RoundedToInteger(), std::range_error);
}

}  // namespace
}  // namespace identity
