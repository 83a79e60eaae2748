// FormatFixed against the same steps done on exact integers, for values below 10^36 of either
// sign, widths from -2 to 61 and 0 to 40 decimals.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numbers/format_fixed.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/exact_fixed.h"

namespace {

constexpr std::size_t kInputSize = 13;
constexpr int kLowestExponent = -140;
constexpr int kExponents = 200;  // up to 2^59 × a 64-bit significand; the values from 10^36 on are left out
constexpr int kLowestWidth = -2;
constexpr int kWidths = 64;
constexpr int kDecimals = 41;

}  // namespace

// Byte 0: the sign (lowest bit); bytes 1 to 8: the significand; 9 and 10: the binary exponent;
// 11: the width; 12: the decimals.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity;
  if (size != kInputSize) return -1;
  test::ExactBinary exact;
  exact.negative = (data[0] & 1) != 0;
  std::memcpy(&exact.significand, data + 1, sizeof exact.significand);
  exact.exponent = kLowestExponent + (data[9] | data[10] << 8) % kExponents;
  const int width = kLowestWidth + data[11] % kWidths;
  const int decimals = data[12] % kDecimals;
  if (!test::IsBelowPowerOfTen(exact, 36)) return -1;

  const auto value = ExtendedFloat::FromParts(exact.negative, exact.significand, exact.exponent);
  const std::string text = FormatFixed(value, width, decimals);
  const std::string expected = test::ExactFormatFixed(exact, width, decimals);
  fuzz::Require(text == expected, "FormatFixed gives the exact text", "got [" + text + "] expected [" + expected + "]");
  return 0;
}
