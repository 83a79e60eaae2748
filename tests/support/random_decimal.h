#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace identity::test {

// A plain decimal of 1 to 18 digits, a point among them or after them, negative one time in four.
inline std::string RandomDecimal(std::mt19937_64& random) {
  std::string text = random() % 4 == 0 ? "-" : "";
  const std::size_t digits = 1 + random() % 18;
  const std::size_t point = random() % (digits + 1);
  for (std::size_t d = 0; d < digits; ++d) {
    if (d == point) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  return text;
}

}  // namespace identity::test
