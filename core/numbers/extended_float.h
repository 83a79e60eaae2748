#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/numbers/uint128.h"

namespace identity {

// A binary floating-point number with a 64-bit significand, the precision of the x86 extended
// format. Every operation rounds its exact result once to 64 bits, to nearest with ties to even,
// using integers only, so the report prints the same digits on every machine. Values are finite;
// the exponent has the range of an int, far beyond what the report needs, and is not checked.
// Everything is inline: the percentage sweep runs these operations a few hundred million times.
class ExtendedFloat {
 public:
  // 5^54 < 2^126 keeps the long division by a power of ten within 128 bits.
  static constexpr int kMaxPowerOfTenDivisor = 54;

  constexpr ExtendedFloat() = default;  // +0

  static constexpr ExtendedFloat FromInteger(std::int64_t value);  // exact
  // Exact, subnormals included; a NaN or an infinity throws std::domain_error.
  static constexpr ExtendedFloat FromDouble(double value);
  // ±significand × 2^exponent, exact.
  static constexpr ExtendedFloat FromParts(bool negative, std::uint64_t significand, int exponent);

  friend constexpr ExtendedFloat operator*(ExtendedFloat a, ExtendedFloat b);
  // A zero divisor throws std::domain_error.
  friend constexpr ExtendedFloat operator/(ExtendedFloat a, ExtendedFloat b);
  // This value divided by the exact 10^exponent, rounded once; an exponent outside
  // 0 to kMaxPowerOfTenDivisor throws std::out_of_range.
  constexpr ExtendedFloat DividedByPowerOfTen(int exponent) const;

  // Rounded to 53 bits, ties to even; a result outside double's normal range throws std::range_error.
  constexpr double ToDouble() const;
  // Rounded to an integer, ties to even; a result outside std::int64_t throws std::range_error.
  constexpr std::int64_t RoundedToInteger() const;

  constexpr bool SignBit() const { return negative_; }  // set for -0 too
  constexpr ExtendedFloat Abs() const { return {false, significand_, exponent_}; }
  // e with 2^e <= |value| < 2^(e+1), for a non-zero value.
  constexpr int BinaryExponent() const { return exponent_ + kSignificandBits - 1; }
  // |value| = Significand() × 2^Exponent(); the significand is 0 or has its top bit set.
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr int Exponent() const { return exponent_; }

  friend constexpr bool operator==(ExtendedFloat a, ExtendedFloat b) { return (a <=> b) == 0; }  // -0 equals +0
  friend constexpr std::weak_ordering operator<=>(ExtendedFloat a, ExtendedFloat b);

 private:
  static constexpr int kSignificandBits = 64;
  static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

  // The significand is 0 or has its top bit set.
  constexpr ExtendedFloat(bool negative, std::uint64_t significand, int exponent)
      : negative_(negative), significand_(significand), exponent_(exponent) {}

  static constexpr Uint128 ShiftRightRounded(Uint128 value, int dropped);
  static constexpr ExtendedFloat Rounded(bool negative, Uint128 magnitude, bool inexact, int exponent);
  static constexpr ExtendedFloat RoundedQuotient(bool negative, Uint128 numerator, Uint128 divisor, int exponent);
  constexpr int Sign() const { return significand_ == 0 ? 0 : negative_ ? -1 : 1; }

  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

// value / 2^dropped (0 < dropped < 128) rounded to nearest, ties to even.
constexpr Uint128 ExtendedFloat::ShiftRightRounded(Uint128 value, int dropped) {
  Uint128 kept = value >> dropped;
  const Uint128 rest = value & ((Uint128{1} << dropped) - 1);
  const Uint128 half = Uint128{1} << (dropped - 1);
  if (rest > half || (rest == half && (kept & 1))) ++kept;
  return kept;
}

// ±(magnitude, plus a fraction below 1 when `inexact`) × 2^exponent rounded to 64 bits. An inexact
// magnitude must have at least 65 bits, so that the first dropped bit is known.
constexpr ExtendedFloat ExtendedFloat::Rounded(bool negative, Uint128 magnitude, bool inexact, int exponent) {
  const int shift = 128 - BitWidth(magnitude);
  if (shift == 128) return {negative, 0, 0};
  magnitude <<= shift;  // the kept bits in the high half, the dropped ones in the low half
  auto kept = static_cast<std::uint64_t>(magnitude >> kSignificandBits);
  const auto dropped = static_cast<std::uint64_t>(magnitude);
  exponent += kSignificandBits - shift;
  if ((dropped > kTopBit || (dropped == kTopBit && (inexact || (kept & 1)))) && ++kept == 0) {
    kept = kTopBit;  // rounded up to 2^64
    ++exponent;
  }
  return {negative, kept, exponent};
}

// ±numerator / divisor × 2^exponent rounded to 64 bits: the quotient to 65 bits, 64 and the first
// dropped one; the remainder tells the rest.
constexpr ExtendedFloat ExtendedFloat::RoundedQuotient(bool negative, Uint128 numerator, Uint128 divisor,
                                                       int exponent) {
  const LongQuotient divided = DivideToBits(numerator, divisor, kSignificandBits + 1);
  return Rounded(negative, divided.quotient, divided.inexact, exponent + divided.exponent);
}

constexpr ExtendedFloat ExtendedFloat::FromInteger(std::int64_t value) {
  const auto magnitude = static_cast<std::uint64_t>(value);
  return FromParts(value < 0, value < 0 ? 0 - magnitude : magnitude, 0);
}

constexpr ExtendedFloat ExtendedFloat::FromDouble(double value) {
  static_assert(std::numeric_limits<double>::is_iec559, "doubles are taken apart as IEEE 754 binary64");
  constexpr int kFractionBits = 52;
  constexpr int kBias = 1023;
  constexpr std::uint64_t kExponentMask = 0x7FF;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = bits >> 63;
  const std::uint64_t biasedExponent = (bits >> kFractionBits) & kExponentMask;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << kFractionBits) - 1);
  if (biasedExponent == kExponentMask) throw std::domain_error("an infinity or a NaN has no extended value");
  if (biasedExponent == 0) return FromParts(negative, fraction, 1 - kBias - kFractionBits);  // subnormal
  return FromParts(negative, fraction | (std::uint64_t{1} << kFractionBits),
                   static_cast<int>(biasedExponent) - kBias - kFractionBits);
}

constexpr ExtendedFloat ExtendedFloat::FromParts(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return {negative, 0, 0};
  const int shift = std::countl_zero(significand);
  return {negative, significand << shift, exponent - shift};
}

constexpr ExtendedFloat operator*(ExtendedFloat a, ExtendedFloat b) {
  return ExtendedFloat::Rounded(a.negative_ != b.negative_, Uint128{a.significand_} * b.significand_, false,
                                a.exponent_ + b.exponent_);
}

constexpr ExtendedFloat operator/(ExtendedFloat a, ExtendedFloat b) {
  if (b.significand_ == 0) throw std::domain_error("division by zero");
  return ExtendedFloat::RoundedQuotient(a.negative_ != b.negative_,
                                        Uint128{a.significand_} << ExtendedFloat::kSignificandBits, b.significand_,
                                        a.exponent_ - b.exponent_ - ExtendedFloat::kSignificandBits);
}

// 10^q = 5^q × 2^q, and the power of two only moves the exponent.
constexpr ExtendedFloat ExtendedFloat::DividedByPowerOfTen(int exponent) const {
  if (exponent < 0 || exponent > kMaxPowerOfTenDivisor) throw std::out_of_range("power of ten out of range");
  Uint128 powerOfFive = 1;
  for (int i = 0; i < exponent; ++i) powerOfFive *= 5;
  return RoundedQuotient(negative_, Uint128{significand_} << kSignificandBits, powerOfFive,
                         exponent_ - kSignificandBits - exponent);
}

constexpr double ExtendedFloat::ToDouble() const {
  constexpr int kFractionBits = 52;
  constexpr int kBias = 1023;
  constexpr int kDropped = kSignificandBits - kFractionBits - 1;
  const std::uint64_t sign = std::uint64_t{negative_} << 63;
  if (significand_ == 0) return std::bit_cast<double>(sign);
  auto kept = static_cast<std::uint64_t>(ShiftRightRounded(significand_, kDropped));
  int exponent = exponent_ + kDropped;
  if (kept >> (kFractionBits + 1)) {  // rounded up to 2^53
    kept >>= 1;
    ++exponent;
  }
  const int biasedExponent = exponent + kFractionBits + kBias;
  if (biasedExponent < 1 || biasedExponent > 2 * kBias) throw std::range_error("outside the normal range of a double");
  const std::uint64_t fraction = kept & ((std::uint64_t{1} << kFractionBits) - 1);
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(biasedExponent) << kFractionBits) | fraction);
}

constexpr std::int64_t ExtendedFloat::RoundedToInteger() const {
  if (significand_ == 0 || exponent_ < -kSignificandBits) return 0;  // zero, or below one half
  if (exponent_ > 0) throw std::range_error("outside the range of a 64-bit integer");
  const Uint128 magnitude = exponent_ == 0 ? significand_ : ShiftRightRounded(significand_, -exponent_);
  const Uint128 limit = negative_ ? Uint128{kTopBit} : Uint128{kTopBit - 1};
  if (magnitude > limit) throw std::range_error("outside the range of a 64-bit integer");
  const auto bits = static_cast<std::uint64_t>(magnitude);
  return static_cast<std::int64_t>(negative_ ? 0 - bits : bits);
}

constexpr std::weak_ordering operator<=>(ExtendedFloat a, ExtendedFloat b) {
  const int sign = a.Sign();  // zero has none here, so -0 equals +0
  if (sign != b.Sign()) return sign <=> b.Sign();
  if (sign == 0) return std::weak_ordering::equivalent;
  // Normalised significands: the exponents decide, then the significands.
  const std::weak_ordering magnitude =
      a.exponent_ != b.exponent_ ? a.exponent_ <=> b.exponent_ : a.significand_ <=> b.significand_;
  return sign < 0 ? 0 <=> magnitude : magnitude;
}

}  // namespace identity
