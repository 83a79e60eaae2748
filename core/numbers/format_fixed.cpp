#include "core/numbers/format_fixed.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/numbers/text_fields.h"

namespace identity {

namespace {

constexpr int kLeadAndDigits = 19;  // D[0] and the 18 digits of x
constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000ULL;

constexpr ExtendedFloat kTen = ExtendedFloat::FromInteger(10);
constexpr ExtendedFloat kTenPow17 = ExtendedFloat::FromInteger(100'000'000'000'000'000LL);

}  // namespace

std::string FormatFixed(ExtendedFloat value, int width, int decimals) {
  decimals = std::max(decimals, 0);  // a negative count would index before the first digit
  const bool negative = value.SignBit();

  // Scale into [1, 16), counting the powers of ten taken out in k.
  ExtendedFloat scaled = value.Abs();
  int k = 0;
  if (scaled >= kTen) {
    for (;;) {
      const int q = (scaled.BinaryExponent() * 19728) >> 16;  // floor(e × log10 2), never too large
      if (q == 0) break;
      const int step = std::min(q, ExtendedFloat::kMaxPowerOfTenDivisor);
      k += step;
      scaled = scaled.DividedByPowerOfTen(step);
    }
  }

  // D[0] is the lead digit (0 or 1), D[1] to D[18] the digits of x; digits past D[18] are zeros.
  auto x = static_cast<std::uint64_t>((scaled * kTenPow17).RoundedToInteger());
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
