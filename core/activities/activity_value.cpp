#include "core/activities/activity_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace identity {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsNotANumberWord(std::string_view text) {
  if (text.size() != 3) return false;
  return (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'a' && (text[2] | 0x20) == 'n';
}

// A plain decimal of at most 15 digits and at most 22 after the mark ("5.48", "-7.2", "0.000123")
// read exactly: its digits and the power of ten are both doubles without rounding, so one division
// gives the nearest double, as from_chars would, at a fraction of the cost. Nothing for any other
// text, which from_chars reads.
template <char kMark>
std::optional<double> PlainDecimal(std::string_view text) {
  static constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::uint64_t digits = 0;
  std::size_t count = 0;
  std::size_t afterPoint = 0;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (++count > 15) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      afterPoint += point ? 1 : 0;
    } else if (c == kMark && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0 || afterPoint >= kPowersOfTen.size()) return std::nullopt;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[afterPoint];
  return negative ? -magnitude : magnitude;
}

// Whether a decimal that from_chars found out of range is below the doubles, nearest to zero,
// rather than beyond them: whether its first digit other than zero stands below the units,
// counting the exponent in. Out of range, it is hundreds of places off on either side.
bool IsBelowTheDoubles(std::string_view number) {
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, exponentAt);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;  // zero is in range
  // The power of ten of the first digit, then the exponent's, held to 10^15, beyond any field's length.
  constexpr std::int64_t kHeld = 1'000'000'000'000'000;
  std::int64_t power =
      first < point ? static_cast<std::int64_t>(point - first - 1) : -static_cast<std::int64_t>(first - point);
  std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
  const bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) exponent.remove_prefix(1);
  std::int64_t shift = 0;
  for (const char c : exponent) shift = std::min(kHeld, shift * 10 + (c - '0'));
  power += negative ? -shift : shift;
  return power < 0;
}

// A number with a point as its mark that PlainDecimal leaves (exponents, long digits), sign checked,
// as from_chars reads it.
ActivityValue ReadByFromChars(std::string_view digits) {
  double number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (end != digits.data() + digits.size()) return {ValueForm::Text, 0};
  // Below the doubles the nearest double is zero, of the number's sign; a magnitude beyond them
  // would be read as an infinity or some other number.
  if (error == std::errc::result_out_of_range && IsBelowTheDoubles(digits))
    return {ValueForm::Number, digits.front() == '-' ? -0.0 : 0.0};
  if (error != std::errc() || !std::isfinite(number)) return {ValueForm::Text, 0};
  return {ValueForm::Number, number};
}

}  // namespace

ActivityValue ReadActivityValue(std::string_view field, DecimalMark mark) {
  std::string_view text = Trimmed(field);
  if (text.empty() || IsNotANumberWord(text)) return {};
  std::string_view digits = text;
  const bool plus = digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  const char decimal = mark == DecimalMark::Comma ? ',' : '.';
  // from_chars reads "inf" and "nan(...)" too; an activity is a finite number written out. It also
  // takes a minus, so one after a plus ("+-5") would be a second sign read as the first.
  if (digits.empty() || !((digits.front() == '-' && !plus) || digits.front() == decimal ||
                          (digits.front() >= '0' && digits.front() <= '9')))
    return {ValueForm::Text, 0};
  if (mark == DecimalMark::Point) {
    if (const std::optional<double> plain = PlainDecimal<'.'>(digits)) return {ValueForm::Number, *plain};
    return ReadByFromChars(digits);
  }
  if (const std::optional<double> plain = PlainDecimal<','>(digits)) return {ValueForm::Number, *plain};
  // A point is no mark of a number written with commas: from_chars would take it for one.
  if (digits.find('.') != std::string_view::npos) return {ValueForm::Text, 0};
  std::string pointed(digits);
  std::ranges::replace(pointed, ',', '.');
  return ReadByFromChars(pointed);
}

std::string NumberField(double number) {
  std::array<char, 32> text{};
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), number).ptr};
}

std::string WrittenValue(const ActivityValue& value, std::string_view written) {
  return written.empty() && value.form == ValueForm::Number ? NumberField(value.number) : std::string(written);
}

}  // namespace identity
