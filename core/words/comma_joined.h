#pragma once

#include <functional>
#include <ranges>
#include <string>

namespace identity {

// "a, b, c": the text of each item (the item itself, or what `text` makes of it) joined by commas,
// for the lists messages give; an empty text adds no comma of its own.
template <std::ranges::input_range Items, typename Text = std::identity>
std::string CommaJoined(const Items& items, Text text = {}) {
  std::string joined;
  for (const auto& item : items) {
    if (!joined.empty()) joined += ", ";
    joined += std::invoke(text, item);
  }
  return joined;
}

}  // namespace identity
