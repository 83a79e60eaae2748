#include "tests/support/exact_fixed.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/numbers/uint128.h"

namespace identity::test {

namespace {

// A non-negative integer of any size: 32-bit limbs, least significant first, no leading zero limb.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value = 0) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  bool IsZero() const { return limbs_.empty(); }

  int BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }

  BigUnsigned& MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  BigUnsigned ShiftedLeft(int bits) const {
    if (IsZero()) return *this;
    BigUnsigned result;
    result.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
    const int within = bits % 32;
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : limbs_) {
      result.limbs_.push_back(static_cast<std::uint32_t>((std::uint64_t{limb} << within) | carry));
      carry = within == 0 ? 0 : limb >> (32 - within);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    return result;
  }

  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
  }

  // *this -= other, for other <= *this.
  void Subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

  // The quotient of *this / divisor, which must be below 2^128, and whether a remainder is left.
  std::pair<Uint128, bool> DividedBy(const BigUnsigned& divisor) const {
    BigUnsigned remainder = *this;
    Uint128 quotient = 0;
    for (int bit = BitLength() - divisor.BitLength(); bit >= 0; --bit) {
      const BigUnsigned shifted = divisor.ShiftedLeft(bit);
      if (remainder >= shifted) {
        remainder.Subtract(shifted);
        quotient |= Uint128{1} << bit;
      }
    }
    return {quotient, !remainder.IsZero()};
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

BigUnsigned PowerOf(std::uint32_t base, int exponent) {
  BigUnsigned power(1);
  for (int i = 0; i < exponent; ++i) power.MultiplyBy(base);
  return power;
}

// numerator / denominator × 2^exponent, rounded to a 64-bit significand, nearest, ties to even.
ExactBinary RoundToExtended(BigUnsigned numerator, BigUnsigned denominator, int exponent) {
  if (numerator.IsZero()) return {};
  // Scale so that the quotient holds 66 or 67 bits: at least two more than are kept.
  const int scale = 66 - (numerator.BitLength() - denominator.BitLength());
  if (scale > 0) numerator = numerator.ShiftedLeft(scale);
  if (scale < 0) denominator = denominator.ShiftedLeft(-scale);
  const auto [quotient, inexact] = numerator.DividedBy(denominator);

  int dropped = 128 - std::countl_zero(static_cast<std::uint64_t>(quotient >> 64)) - 64;
  Uint128 kept = quotient >> dropped;
  const Uint128 droppedBits = quotient & ((Uint128{1} << dropped) - 1);
  const Uint128 half = Uint128{1} << (dropped - 1);
  if (droppedBits > half || (droppedBits == half && (inexact || (kept & 1) != 0))) ++kept;
  if (kept >> 64 != 0) {
    kept >>= 1;
    ++dropped;
  }
  return {false, static_cast<std::uint64_t>(kept), exponent - scale + dropped};
}

// value >= 10^power, exactly.
bool IsAtLeastPowerOfTen(const ExactBinary& value, int power) {
  const BigUnsigned significand(value.significand);
  const BigUnsigned ten = PowerOf(10, power);
  if (value.exponent >= 0) return significand.ShiftedLeft(value.exponent) >= ten;
  return significand >= ten.ShiftedLeft(-value.exponent);
}

// The integer nearest to value (non-negative, below 2^64), ties to even.
std::uint64_t NearestInteger(const ExactBinary& value) {
  if (value.exponent >= 0) return value.significand << value.exponent;
  const int shift = -value.exponent;
  if (shift > 64) return 0;  // below one half
  const Uint128 significand = value.significand;
  const Uint128 whole = significand >> shift;
  const Uint128 fraction = significand & ((Uint128{1} << shift) - 1);
  const Uint128 half = Uint128{1} << (shift - 1);
  const bool up = fraction > half || (fraction == half && (whole & 1) != 0);
  return static_cast<std::uint64_t>(whole + (up ? 1 : 0));
}

// Adds one to the last digit of a decimal digit string, carrying to the left. The first digit
// (D[0], 0 or 1) never carries out.
void IncrementDecimal(std::string& digits) {
  std::size_t i = digits.size() - 1;
  while (digits[i] == '9') digits[i--] = '0';
  ++digits[i];
}

}  // namespace

bool IsBelowPowerOfTen(const ExactBinary& value, int power) { return !IsAtLeastPowerOfTen(value, power); }

std::string ExactFormatFixed(const ExactBinary& value, int width, int decimals) {
  // Scale the magnitude s into [1, 16), counting the powers of ten taken out in k.
  ExactBinary s{false, value.significand, value.exponent};
  int k = 0;
  if (IsAtLeastPowerOfTen(s, 1)) {
    for (;;) {
      const int binaryExponent = std::bit_width(s.significand) - 1 + s.exponent;
      const int q = (binaryExponent * 19728) >> 16;
      if (q == 0) break;
      k += q;
      // s / 10^q = s × 2^-q / 5^q
      s = RoundToExtended(BigUnsigned(s.significand), PowerOf(5, q), s.exponent - q);
    }
  }
  // x = s × 10^17 rounded to the extended format, then to an integer.
  BigUnsigned timesFivePow17(s.significand);
  for (int i = 0; i < 17; ++i) timesFivePow17.MultiplyBy(5);
  std::uint64_t x = NearestInteger(RoundToExtended(timesFivePow17, BigUnsigned(1), s.exponent + 17));

  // D[0] (0 or 1) and the 18 digits below it.
  constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000ULL;
  std::string digits = x >= kTenPow18 ? "1" : "0";
  if (x >= kTenPow18) x -= kTenPow18;
  const std::string low = std::to_string(x);
  digits += std::string(18 - low.size(), '0') + low;

  // Keep D[0] to D[n], zeros past D[18]; round half up by D[n+1] alone.
  const std::size_t n = static_cast<std::size_t>(k + 1 + decimals);
  std::string kept = digits.substr(0, std::min(n + 1, digits.size()));
  kept.resize(n + 1, '0');
  if (n + 1 < digits.size() && digits[n + 1] >= '5') IncrementDecimal(kept);

  std::string integer = kept.substr(0, static_cast<std::size_t>(k + 2));
  if (integer.front() == '0') integer.erase(0, 1);
  std::string text = (value.negative ? "-" : "") + integer;
  if (decimals > 0) text += "." + kept.substr(static_cast<std::size_t>(k + 2));
  if (std::ssize(text) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace identity::test
