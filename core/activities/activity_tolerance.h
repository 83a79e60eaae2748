#pragma once

#include <optional>
#include <string_view>

namespace identity {

// How far two numbers of one compound may lie apart and still agree: by at most `amount`, or, as a
// ratio for potencies, the greater at most `amount` times the lesser.
struct ActivityTolerance {
  double amount = 0;
  bool ratio = false;
};

// "0.5" (absolute, at least 0) or "3x" (a ratio, at least 1); nothing for any other text.
std::optional<ActivityTolerance> ParseActivityTolerance(std::string_view text);

}  // namespace identity
