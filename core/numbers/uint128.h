#pragma once

#include <bit>
#include <cstdint>

namespace identity {

__extension__ typedef unsigned __int128 Uint128;  // a GCC extension, hence the marker

constexpr int BitWidth(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : std::bit_width(static_cast<std::uint64_t>(value));
}

// numerator / divisor = (quotient + a fraction below 1, nonzero when `inexact`) × 2^exponent.
struct LongQuotient {
  Uint128 quotient = 0;
  int exponent = 0;
  bool inexact = false;
};

// The quotient by long division, carried on bit by bit past the integer part until it holds at
// least `bits` bits (below 128) or nothing remains: every rounding to a fixed width starts here.
// The divisor must be nonzero and below 2^127.
constexpr LongQuotient DivideToBits(Uint128 numerator, Uint128 divisor, int bits) {
  LongQuotient result{numerator / divisor, 0, false};
  Uint128 remainder = numerator % divisor;
  while (remainder != 0 && BitWidth(result.quotient) < bits) {
    remainder <<= 1;  // below the divisor, which leaves a bit free
    result.quotient <<= 1;
    --result.exponent;
    if (remainder >= divisor) {
      remainder -= divisor;
      result.quotient |= 1;
    }
  }
  result.inexact = remainder != 0;
  return result;
}

}  // namespace identity
