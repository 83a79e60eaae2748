#include "format_fixed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "extended_precision.h"

namespace identity {

namespace {

__extension__ typedef unsigned __int128 Uint128;  // a GCC extension, hence the marker

constexpr int kMaxExponentPerStep = 54;      // 5^54 < 2^127, so the long division below cannot overflow
constexpr int kLargestExactPowerOfTen = 27;  // 5^27 < 2^64: 10^27 and all below are exact in extended
constexpr int kLeadAndDigits = 19;           // D[0] and the 18 digits of x
constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000ULL;

// Rounds quotient + remainder/divisor (quotient holding 66 bits) to 64 bits, ties to even;
// `shift` grows by the bits dropped.
std::uint64_t RoundTo64Bits(Uint128 quotient, bool remainderNonZero, int& shift) {
  const bool roundBit = (quotient >> 1) & 1;
  const bool sticky = (quotient & 1) || remainderNonZero;
  Uint128 rounded = quotient >> 2;
  shift -= 2;
  if (roundBit && (sticky || (rounded & 1))) ++rounded;
  if (rounded >> 64) {
    rounded >>= 1;
    --shift;
  }
  return static_cast<std::uint64_t>(rounded);
}

long double PowerOfTen(int exponent) {
  long double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;  // exact while exponent <= 27
  return power;
}

}  // namespace

std::string RightAligned(std::string_view text, int width) {
  const auto padding = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - std::ssize(text)));
  std::string field(padding, ' ');
  field.append(text);
  return field;
}

// 10^q = 5^q × 2^q and scaling by 2^q is exact, so only the division by 5^q needs care. It is
// done on integers, since 5^q has no exact extended form beyond q = 27.
long double DivideByPowerOfTen(long double value, int exponent) {
  if (exponent == 0 || value == 0) return value;
  int binaryExponent = 0;
  const long double fraction = std::frexp(value, &binaryExponent);  // value = fraction × 2^binaryExponent
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  Uint128 divisor = 1;
  for (int i = 0; i < exponent; ++i) divisor *= 5;

  Uint128 quotient = significand / divisor;
  Uint128 remainder = significand % divisor;
  int shift = 0;  // quotient + remainder/divisor = significand × 2^shift / divisor
  while (quotient >> 65 == 0) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
    ++shift;
  }
  const std::uint64_t rounded = RoundTo64Bits(quotient, remainder != 0, shift);
  return std::ldexp(static_cast<long double>(rounded), binaryExponent - 64 - shift - exponent);
}

std::string FormatFixed(long double value, int width, int decimals) {
  decimals = std::max(decimals, 0);  // a negative count would index before the first digit
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return RightAligned("NAN", width);
  if (std::isinf(value)) return RightAligned(negative ? "-INF" : "INF", width);

  // Scale into [1, 16), counting the powers of ten taken out in k.
  long double scaled = std::fabs(value);
  int k = 0;
  if (scaled >= 10) {
    for (;;) {
      const int q = (std::ilogb(scaled) * 19728) >> 16;  // floor(e × log10 2), never too large
      if (q == 0) break;
      const int step = std::min(q, kMaxExponentPerStep);
      k += step;
      // A division by an exact power of ten is rounded once by the hardware; larger ones are not exact.
      scaled = step <= kLargestExactPowerOfTen ? scaled / PowerOfTen(step) : DivideByPowerOfTen(scaled, step);
    }
  }

  // D[0] is the lead digit (0 or 1), D[1] to D[18] the digits of x; digits past D[18] are zeros.
  auto x = static_cast<std::uint64_t>(std::rint(scaled * 1e17L));
  std::array<char, kLeadAndDigits> digits{};
  digits[0] = x >= kTenPow18 ? '1' : '0';
  if (x >= kTenPow18) x -= kTenPow18;
  for (int i = kLeadAndDigits - 1; i > 0; --i, x /= 10)
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + x % 10);
  const auto digitAt = [&digits](int i) { return i < kLeadAndDigits ? digits[static_cast<std::size_t>(i)] : '0'; };

  const int n = k + 1 + decimals;
  if (n < kLeadAndDigits - 1 && digits[static_cast<std::size_t>(n + 1)] >= '5') {
    int i = n;
    while (++digits[static_cast<std::size_t>(i)] > '9') digits[static_cast<std::size_t>(i--)] = '0';
  }

  std::string text = negative ? "-" : "";
  for (int i = digits[0] == '0' ? 1 : 0; i <= k + 1; ++i) text.push_back(digitAt(i));
  if (decimals > 0) {
    text.push_back('.');
    for (int i = k + 2; i <= n; ++i) text.push_back(digitAt(i));
  }
  return RightAligned(text, width);
}

}  // namespace identity
