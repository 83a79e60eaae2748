#pragma once

#include <cstdint>
#include <string>

namespace identity {

// "1 record", "3 records": a count with its noun, `one` or `many` as it takes.
inline std::string CountedText(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 records without a compound", as every output that counts its records without one says it.
inline std::string WithoutCompoundText(std::uint64_t records) {
  return CountedText(records, "record", "records") + " without a compound";
}

// The set of a record without a compound, in the lines of machine forms that list records.
inline constexpr const char* kMissingCompoundSet = "missing";

}  // namespace identity
