#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace identity::fuzz {

// Stops at once when a property fails; the fuzzer keeps the input that broke it.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  // Through a string: an empty view's data may be null, which printf's %s must never get.
  const std::string message = "Property failed: " + std::string(what) + " " + std::string(detail) + "\n";
  std::fputs(message.c_str(), stderr);
  std::abort();
}

}  // namespace identity::fuzz
