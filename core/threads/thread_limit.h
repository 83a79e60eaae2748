#pragma once

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace identity {

// The environment variable that caps the threads of every run, for a machine shared with others.
inline constexpr std::string_view kThreadLimitVariable = "IDENTITY_THREADS";

class InvalidThreadLimit : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cap `value` sets: none when it is empty, else a count from 1 up; anything else is
// InvalidThreadLimit, rather than a run on a number of threads nobody asked for.
inline std::optional<unsigned> ThreadLimitOf(std::string_view value) {
  if (value.empty()) return std::nullopt;
  unsigned limit = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
  if (error != std::errc{} || end != value.data() + value.size() || limit == 0)
    throw InvalidThreadLimit(std::string(kThreadLimitVariable) + "=" + std::string(value) +
                             " is no count of threads: give one from 1 up, or leave it unset for one per core");
  return limit;
}

// The cap the environment sets now.
inline std::optional<unsigned> ThreadLimit() {
  const char* const value = std::getenv(std::string(kThreadLimitVariable).c_str());
  return ThreadLimitOf(value != nullptr ? value : "");
}

}  // namespace identity
