#pragma once

#include <algorithm>
#include <string>

namespace identity {

// The text with A to Z made a to z and every other byte kept: names and labels are compared
// without case whatever the locale, and UTF-8 passes through untouched.
inline std::string AsciiLowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace identity
