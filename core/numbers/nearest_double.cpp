#include "core/numbers/nearest_double.h"

#include <cmath>

namespace identity {

namespace {

constexpr int kKeptBits = 54;  // a double's 53 and the first dropped one

}  // namespace

double NearestDouble(Uint128 numerator, Uint128 divisor) {
  const LongQuotient divided = DivideToBits(numerator, divisor, kKeptBits);
  Uint128 quotient = divided.quotient;
  int exponent = divided.exponent;
  bool inexact = divided.inexact;
  if (quotient != 0 && BitWidth(quotient) < kKeptBits) {  // an exact quotient: widen it with zeros
    const int widen = kKeptBits - BitWidth(quotient);
    quotient <<= widen;
    exponent -= widen;
  }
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

double ExactPercent(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 0;
  return NearestDouble(Uint128{part} * 100, whole);
}

}  // namespace identity
