#include "core/activities/activity_value.h"

#include <charconv>
#include <cmath>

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

}  // namespace

ActivityValue ReadActivityValue(std::string_view field) {
  std::string_view text = Trimmed(field);
  if (text.empty() || IsNotANumberWord(text)) return {};
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  // from_chars reads "inf" and "nan(...)" too; an activity is a finite number written out.
  if (digits.empty() ||
      !(digits.front() == '-' || digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9')))
    return {ValueForm::Text, 0};
  double number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // A magnitude beyond the doubles (out of range) would be read as some other number.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number))
    return {ValueForm::Text, 0};
  return {ValueForm::Number, number};
}

}  // namespace identity
