#pragma once

#include <cstdint>
#include <string>

namespace identity::test {

// A value with a significand of at most 64 bits, held exactly: ±significand × 2^exponent.
struct ExactBinary {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// True when |value| < 10^power.
bool IsBelowPowerOfTen(const ExactBinary& value, int power);

// The text FormatFixed gives for `value` (decimals >= 0), worked out on exact integers: each step
// that rounds to the extended format (a 64-bit significand, nearest, ties to even) is done by an
// integer division and an explicit rounding, so nothing here depends on a floating type.
std::string ExactFormatFixed(const ExactBinary& value, int width, int decimals);

}  // namespace identity::test
