#pragma once

#include <string>
#include <string_view>

#include "core/compare/compound_key_maker.h"
#include "core/files/file_format_error.h"

namespace identity::test {

// A key maker that cannot read a compound holding '?', as RDKit cannot read some SMILES, and keys
// every other compound by its text.
inline std::string QuestionMarksUnreadable(std::string_view compound, const CompoundPlace& place) {
  if (compound.find('?') != std::string_view::npos)
    throw FileFormatError(place.split, "record " + std::to_string(place.record) + ": unreadable");
  return std::string(compound);
}

}  // namespace identity::test
