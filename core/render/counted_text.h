#pragma once

#include <cstdint>
#include <string>

namespace identity {

// "1 record", "3 records": a count with its noun, `one` or `many` as it takes.
inline std::string CountedText(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace identity
