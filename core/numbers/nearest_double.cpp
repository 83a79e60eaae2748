#include "nearest_double.h"

#include <cmath>

namespace identity {

namespace {

constexpr int kKeptBits = 54;  // a double's 53 and the first dropped one

int BitWidth(Uint128 value) {
  int width = 0;
  while (value != 0) {
    value >>= 1;
    ++width;
  }
  return width;
}

}  // namespace

double NearestDouble(Uint128 numerator, Uint128 divisor) {
  Uint128 quotient = numerator / divisor;
  Uint128 remainder = numerator % divisor;
  int exponent = 0;
  // Long division bit by bit until the quotient holds the kept bits; the remainder stays below the
  // divisor, so doubling it cannot overflow.
  while (BitWidth(quotient) < kKeptBits && (quotient != 0 || remainder != 0)) {
    remainder <<= 1;
    quotient <<= 1;
    --exponent;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  bool inexact = remainder != 0;
  while (BitWidth(quotient) > kKeptBits) {  // only for quotients of 2^54 and more
    inexact = inexact || (quotient & 1) != 0;
    quotient >>= 1;
    ++exponent;
  }
  const bool firstDroppedBit = (quotient & 1) != 0;
  auto kept = static_cast<unsigned long long>(quotient >> 1);
  if (firstDroppedBit && (inexact || (kept & 1) != 0)) ++kept;  // 2^53 at most, still exact
  return std::ldexp(static_cast<double>(kept), exponent + 1);
}

}  // namespace identity
