#include "core/numbers/nearest_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace identity {
namespace {

constexpr Uint128 kTwoTo53 = Uint128{1} << 53;

TEST(NearestDoubleTest, RoundsOnceToNearestWithTiesToEven) {
  struct Case {
    const char* what;
    Uint128 numerator;
    Uint128 divisor;
    double expected;
  };
  const Case cases[] = {
      {"zero", 0, 7, 0.0},
      {"exact", 6, 3, 2.0},
      {"tie below an even neighbour", kTwoTo53 + 1, 1, 9007199254740992.0},
      {"tie above an odd neighbour", kTwoTo53 + 3, 1, 9007199254740996.0},
      {"just above a tie, told only by the remainder", ((kTwoTo53 + 1) << 60) + 1, Uint128{1} << 60,
       9007199254740994.0},
      {"quotient wider than a double, rounded up", (Uint128{1} << 64) - 1, 1, 18446744073709551616.0},
      {"tiny quotient", 1, Uint128{1} << 126, std::ldexp(1.0, -126)},
      {"widest divisor", (Uint128{1} << 127) - 1, (Uint128{1} << 127) - 1, 1.0},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestDouble(c.numerator, c.divisor), c.expected) << c.what;
}

// Below 2^53 both operands are exact doubles and IEEE division rounds the exact quotient once, so
// it is the reference; scaling both operands up leaves the quotient, and moves the work into the
// bits that no double holds.
TEST(NearestDoubleTest, AgreesWithHardwareDivisionAtEveryScale) {
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<std::uint64_t> operand(1, (std::uint64_t{1} << 53) - 1);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t numerator = operand(random) >> (random() % 53);
    const std::uint64_t divisor = std::max<std::uint64_t>(1, operand(random) >> (random() % 53));
    const double expected = static_cast<double>(numerator) / static_cast<double>(divisor);
    for (const int scale : {0, 11, 40, 73}) {
      ASSERT_EQ(NearestDouble(Uint128{numerator} << scale, Uint128{divisor} << scale), expected)
          << numerator << " / " << divisor << " scaled by 2^" << scale;
    }
  }
}

TEST(ExactPercentTest, IsTheNearestDoubleToTheExactQuotient) {
  EXPECT_EQ(ExactPercent(4, 6), 400.0 / 6.0);
  EXPECT_EQ(ExactPercent(6, 160), 3.75);  // 3 of Naverage 80, which the report prints as 3.7
  EXPECT_EQ(ExactPercent(23, 80), 28.75);
  EXPECT_EQ(ExactPercent(0, 0), 0.0);
  EXPECT_EQ(ExactPercent(std::uint64_t{1} << 60, std::uint64_t{1} << 61), 50.0);
}

}  // namespace
}  // namespace identity
