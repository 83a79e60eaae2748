// On x86-64, long double is the 80-bit extended format of the x87 unit, which rounds every
// operation to 64 bits, to nearest with ties to even: the very results ExtendedFloat must give.
// Here the two are compared bit for bit on every value the percentage sweep visits and on random
// operands of each operation. Elsewhere this file holds no test.
#include <gtest/gtest.h>

#if defined(__x86_64__)

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/numbers/extended_float.h"
#include "tests/support/extended_float_print.h"

namespace identity {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "the x87 extended format");

constexpr std::int64_t kMaxCount = 10000;
constexpr int kShards = 8;
constexpr int kExtendedBias = 16383;

// The x87 format stores the significand whole, top bit included, then the sign and a biased exponent.
ExtendedFloat FromHardware(long double value) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signAndExponent);
  const int exponent = (signAndExponent & 0x7FFF) - kExtendedBias - 63;
  return ExtendedFloat::FromParts(signAndExponent >> 15 != 0, significand, significand == 0 ? 0 : exponent);
}

long double ToHardware(ExtendedFloat value) {
  long double hardware = 0;
  const std::uint64_t significand = value.Significand();
  const auto biased = static_cast<std::uint16_t>(significand == 0 ? 0 : value.Exponent() + 63 + kExtendedBias);
  const auto signAndExponent = static_cast<std::uint16_t>((value.SignBit() ? 0x8000 : 0) | biased);
  std::memcpy(&hardware, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&hardware) + sizeof significand, &signAndExponent, sizeof signAndExponent);
  return hardware;
}

// The same bits: the same value with the same sign, -0 and +0 told apart.
bool Same(ExtendedFloat ours, long double hardware) {
  const ExtendedFloat theirs = FromHardware(hardware);
  return ours.SignBit() == theirs.SignBit() && ours.Significand() == theirs.Significand() &&
         ours.Exponent() == theirs.Exponent();
}

std::string Both(ExtendedFloat ours, long double hardware) {
  return ::testing::PrintToString(ours) + " where the hardware gives " +
         ::testing::PrintToString(FromHardware(hardware));
}

constexpr ExtendedFloat kHundred = ExtendedFloat::FromInteger(100);
constexpr ExtendedFloat kSixteen = ExtendedFloat::FromInteger(16);
constexpr ExtendedFloat kTenPow17 = ExtendedFloat::FromInteger(100'000'000'000'000'000);

// FormatFixed's steps on a percentage (at most 100): from 16 up one division by ten, then the
// scaling by 10^17 and the rounding to an integer. Gives the first step that differs, or nothing.
const char* DigitStepThatDiffers(ExtendedFloat percent, long double hardware) {
  if (percent >= kSixteen) {
    percent = percent.DividedByPowerOfTen(1);
    hardware /= 10;
    if (!Same(percent, hardware)) return "dividing by ten";
  }
  const ExtendedFloat x = percent * kTenPow17;
  hardware *= 1e17L;
  if (!Same(x, hardware)) return "scaling by 10^17";
  if (!Same(ExtendedFloat::FromInteger(x.RoundedToInteger()), std::rint(hardware))) return "rounding to an integer";
  return nullptr;
}

class HardwareSweepTest : public ::testing::TestWithParam<int> {};

TEST_P(HardwareSweepTest, TotalRow) {
  for (std::int64_t length = 1 + GetParam(); length <= kMaxCount; length += kShards) {
    const ExtendedFloat divisor = ExtendedFloat::FromInteger(length);
    for (std::int64_t agreement = 0; agreement <= length; ++agreement) {
      const ExtendedFloat quotient = ExtendedFloat::FromInteger(agreement) / divisor;
      const long double hardwareQuotient = static_cast<long double>(agreement) / static_cast<long double>(length);
      ASSERT_TRUE(Same(quotient, hardwareQuotient))
          << Both(quotient, hardwareQuotient) << ", " << agreement << " of " << length;
      const ExtendedFloat percent = quotient * kHundred;
      const long double hardwarePercent = hardwareQuotient * 100;
      ASSERT_TRUE(Same(percent, hardwarePercent))
          << Both(percent, hardwarePercent) << ", " << agreement << " of " << length;
      ASSERT_EQ(DigitStepThatDiffers(percent, hardwarePercent), nullptr) << agreement << " of " << length;
    }
  }
}

TEST_P(HardwareSweepTest, SetRow) {
  for (std::int64_t sum = 1 + GetParam(); sum <= 2 * kMaxCount; sum += kShards) {
    const double naverage = static_cast<double>(sum) * 0.5;
    const ExtendedFloat divisor = ExtendedFloat::FromDouble(naverage);
    for (std::int64_t identical = 0; 2 * identical <= sum; ++identical) {
      const double ratio = (ExtendedFloat::FromInteger(identical) / divisor).ToDouble();
      const auto hardwareRatio = static_cast<double>(static_cast<long double>(identical) / naverage);
      ASSERT_EQ(ratio, hardwareRatio) << identical << " identical of N1 + N2 = " << sum;
      const ExtendedFloat percent = ExtendedFloat::FromDouble(ratio) * kHundred;
      const long double hardwarePercent = static_cast<long double>(hardwareRatio) * 100;
      ASSERT_TRUE(Same(percent, hardwarePercent))
          << Both(percent, hardwarePercent) << ", " << identical << " identical of N1 + N2 = " << sum;
      ASSERT_EQ(DigitStepThatDiffers(percent, hardwarePercent), nullptr)
          << identical << " identical of N1 + N2 = " << sum;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, HardwareSweepTest, ::testing::Range(0, kShards));

// Random operands: significands whose low bits are cleared to a random depth, so that exact
// halves, where ties to even decides, come up often; one in eight is all ones above that depth,
// so that rounding up carries into the next power of two.
class RandomOperands {
 public:
  ExtendedFloat Next(int minExponent, int maxExponent) {
    const int cleared = static_cast<int>(random_() % 64);
    const std::uint64_t bits = random_() % 8 == 0 ? ~std::uint64_t{0} : random_();
    const std::uint64_t significand = ((bits >> cleared) << cleared) | (std::uint64_t{1} << 63);
    const int exponent =
        minExponent + static_cast<int>(random_() % static_cast<std::uint64_t>(maxExponent - minExponent + 1));
    return ExtendedFloat::FromParts(random_() & 1, significand, exponent);
  }
  std::uint64_t Bits() { return random_(); }

 private:
  std::mt19937_64 random_{20261215};
};

constexpr int kRandomCases = 200'000;

TEST(HardwareOperationsTest, Conversions) {
  RandomOperands random;
  for (int i = 0; i < kRandomCases; ++i) {
    const std::uint64_t bits = random.Bits();
    const std::int64_t integer = static_cast<std::int64_t>(bits) >> (bits % 64);  // of every size and sign
    ASSERT_TRUE(Same(ExtendedFloat::FromInteger(integer), static_cast<long double>(integer))) << integer;
    // Every bit pattern of a double, subnormals included; with the exponent field full it is no number.
    const auto value = std::bit_cast<double>(bits);
    if (std::isfinite(value)) {
      ASSERT_TRUE(Same(ExtendedFloat::FromDouble(value), value)) << value;
    }
  }
}

TEST(HardwareOperationsTest, ProductsAndQuotients) {
  RandomOperands random;
  for (int i = 0; i < kRandomCases; ++i) {
    const ExtendedFloat a = random.Next(-1000, 1000);
    const ExtendedFloat b = random.Next(-1000, 1000);
    ASSERT_TRUE(Same(a * b, ToHardware(a) * ToHardware(b)))
        << ::testing::PrintToString(a) << " × " << ::testing::PrintToString(b);
    ASSERT_TRUE(Same(a / b, ToHardware(a) / ToHardware(b)))
        << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
  }
}

// While 10^q has an exact extended form (q <= 27), one hardware division is correctly rounded.
TEST(HardwareOperationsTest, DivisionsByAPowerOfTen) {
  RandomOperands random;
  for (int q = 0; q <= 27; ++q) {
    long double power = 1;
    for (int i = 0; i < q; ++i) power *= 10;
    for (int i = 0; i < kRandomCases / 28; ++i) {
      const ExtendedFloat value = random.Next(-1000, 1000);
      ASSERT_TRUE(Same(value.DividedByPowerOfTen(q), ToHardware(value) / power))
          << Both(value.DividedByPowerOfTen(q), ToHardware(value) / power) << ", 10^" << q;
    }
  }
}

TEST(HardwareOperationsTest, RoundingToDoublesAndIntegers) {
  RandomOperands random;
  for (int i = 0; i < kRandomCases; ++i) {
    const ExtendedFloat value = random.Next(-1000, 900);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value.ToDouble()),
              std::bit_cast<std::uint64_t>(static_cast<double>(ToHardware(value))))
        << ::testing::PrintToString(value);
    // Below 2^62, with anything from no fraction bit to all of them.
    const ExtendedFloat small = random.Next(-130, -2);
    ASSERT_EQ(small.RoundedToInteger(), static_cast<std::int64_t>(std::rint(ToHardware(small))))
        << ::testing::PrintToString(small);
  }
}

TEST(HardwareOperationsTest, ComparisonsSignsAndExponents) {
  RandomOperands random;
  for (int i = 0; i < kRandomCases; ++i) {
    // A narrow exponent range makes equal exponents, and so ties on the significand, common.
    const ExtendedFloat a = random.Next(-2, 2);
    const ExtendedFloat b = random.Bits() % 4 == 0 ? a : random.Next(-2, 2);
    const long double ha = ToHardware(a);
    const long double hb = ToHardware(b);
    ASSERT_EQ(a < b, ha < hb) << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
    ASSERT_EQ(a == b, ha == hb) << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
    ASSERT_EQ(a > b, ha > hb) << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
    ASSERT_EQ(a.SignBit(), std::signbit(ha));
    ASSERT_EQ(a.BinaryExponent(), std::ilogb(ha));
    ASSERT_TRUE(Same(a.Abs(), std::fabs(ha)));
  }
}

}  // namespace
}  // namespace identity

#endif  // defined(__x86_64__)
