#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace identity::fuzz {

// Stops at once when a property fails; the fuzzer keeps the input that broke it.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "Property failed: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace identity::fuzz
