#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace identity {

// Where a compound was read: the split's name and its record number, from 1.
struct CompoundPlace {
  const std::string& split;
  std::uint64_t record;
};

// Turns a compound's text into what identifies it (a canonical form, a scaffold). No function
// means the text itself; a compound it cannot read is a FileFormatError that names the place.
using CompoundKeyMaker = std::function<std::string(std::string_view compound, const CompoundPlace& place)>;

}  // namespace identity
