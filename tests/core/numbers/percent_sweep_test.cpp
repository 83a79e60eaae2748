// Every percentage the report can print for counts up to 10000, against a reference built on
// exact integer arithmetic: far from a half, the rounded exact quotient; at a half, each rounding
// of the extended steps done on integers, printed by the exact reference of FormatFixed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/numbers/format_fixed.h"
#include "core/numbers/text_fields.h"
#include "core/numbers/uint128.h"
#include "core/sets/agreement_statistics.h"
#include "tests/support/exact_fixed.h"

namespace identity {
namespace {

constexpr std::int64_t kMaxCount = 10000;
constexpr int kShards = 8;

// m × 2^e
struct BinaryValue {
  Uint128 significand;
  int exponent;
};

// num / den (both > 0, den small) rounded to `bits` significant bits, ties to even.
BinaryValue RoundToBits(Uint128 num, Uint128 den, int bits) {
  int exponent = 0;
  while ((num / den) >> (bits + 1) == 0) {
    num <<= 1;
    --exponent;
  }
  Uint128 quotient = num / den;
  bool sticky = num % den != 0;
  bool roundBit = false;
  while (quotient >> bits) {
    sticky = sticky || roundBit;
    roundBit = quotient & 1;
    quotient >>= 1;
    ++exponent;
  }
  if (roundBit && (sticky || (quotient & 1))) ++quotient;
  if (quotient >> bits) {
    quotient >>= 1;
    ++exponent;
  }
  return {quotient, exponent};
}

// (m × 2^e) × factor rounded to `bits` bits.
BinaryValue RoundProduct(BinaryValue value, Uint128 factor, int bits) {
  BinaryValue product = RoundToBits(value.significand * factor, 1, bits);
  product.exponent += value.exponent;
  return product;
}

// The report's field for p = m × 2^e (m below 2^64), from the exact reference of FormatFixed.
std::string PrintedField(BinaryValue p) {
  return test::ExactFormatFixed({false, static_cast<std::uint64_t>(p.significand), p.exponent}, 7, 1);
}

// numerator / denominator rounded half up; far from a half, no rounding error of the floating
// steps can change that (the distance is at least 1 / (2 × denominator)).
bool IsHalf(std::int64_t numerator, std::int64_t denominator) { return 2 * (numerator % denominator) == denominator; }
std::int64_t RoundedHalfUp(std::int64_t numerator, std::int64_t denominator) {
  return (2 * numerator + denominator) / (2 * denominator);
}

std::string PercentField(std::int64_t tenths) {
  return RightAligned(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), 7);
}

// The Total row: agreement / length in extended precision, times 100 in extended precision.
std::string ReferenceTotalField(std::int64_t agreement, std::int64_t length) {
  if (!IsHalf(1000 * agreement, length)) return PercentField(RoundedHalfUp(1000 * agreement, length));
  const BinaryValue quotient = RoundToBits(static_cast<Uint128>(agreement), static_cast<Uint128>(length), 64);
  return PrintedField(RoundProduct(quotient, 100, 64));
}

// A set row: 2I / S in extended precision stored as a double, times 100 (exact in extended).
std::string ReferenceSetField(std::int64_t identical, std::int64_t sum) {
  if (!IsHalf(2000 * identical, sum)) return PercentField(RoundedHalfUp(2000 * identical, sum));
  const BinaryValue extended = RoundToBits(static_cast<Uint128>(2 * identical), static_cast<Uint128>(sum), 64);
  const BinaryValue stored = RoundProduct(extended, 1, 53);
  return PrintedField({stored.significand * 100, stored.exponent});
}

class PercentSweepTest : public ::testing::TestWithParam<int> {};

TEST_P(PercentSweepTest, TotalRow) {
  for (std::int64_t length = 1 + GetParam(); length <= kMaxCount; length += kShards) {
    for (std::int64_t agreement = 0; agreement <= length; ++agreement) {
      const std::string printed =
          FormatFixed(AgreementPercent(static_cast<double>(agreement), static_cast<std::int32_t>(length)), 7, 1);
      ASSERT_EQ(printed, ReferenceTotalField(agreement, length)) << agreement << " of " << length;
    }
  }
}

TEST_P(PercentSweepTest, SetRow) {
  for (std::int64_t sum = 1 + GetParam(); sum <= 2 * kMaxCount; sum += kShards) {
    for (std::int64_t identical = 0; 2 * identical <= sum; ++identical) {
      const auto n2 = static_cast<std::int32_t>(sum / 2);
      const SetStatistics row =
          SetStatisticsFromCounts(static_cast<std::int32_t>(sum) - n2, n2, static_cast<std::int32_t>(identical));
      const std::string printed = FormatFixed(row.IdenticalPercent, 7, 1);
      ASSERT_EQ(printed, ReferenceSetField(identical, sum)) << identical << " identical of N1 + N2 = " << sum;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, PercentSweepTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace identity
