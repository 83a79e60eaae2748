#include "tests/support/reference_activity_value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace identity::test {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Moves `at` past the digits there; how many there were.
std::size_t SkipDigits(const std::string& text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

bool IsDecimalNumber(const std::string& text) {
  std::size_t at = 0;
  if (at < text.size() && IsSign(text[at])) ++at;
  std::size_t digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += SkipDigits(text, at);
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && IsSign(text[at])) ++at;
    if (SkipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

}  // namespace

ActivityValue ReferenceActivityValue(const std::string& field) {
  std::size_t begin = 0, end = field.size();
  while (begin < end && IsBlank(field[begin])) ++begin;
  while (end > begin && IsBlank(field[end - 1])) --end;
  const std::string text = field.substr(begin, end - begin);
  if (text.empty()) return {ValueForm::Missing, 0};
  const auto lower = [&](std::size_t i) { return static_cast<char>(text[i] | 0x20); };
  if (text.size() == 3 && lower(0) == 'n' && lower(1) == 'a' && lower(2) == 'n') return {ValueForm::Missing, 0};
  if (!IsDecimalNumber(text)) return {ValueForm::Text, 0};
  const double number = std::strtod(text.c_str(), nullptr);
  if (std::isinf(number)) return {ValueForm::Text, 0};
  return {ValueForm::Number, number};
}

}  // namespace identity::test
