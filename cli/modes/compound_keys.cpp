/*
 * Makes the function that keys a compound's text, and ties a failure to the split and record it
 * came from.
 */
#include "compound_keys.h"

#include "file_format_error.h"

namespace identity {

CompoundKeyMaker CompoundKeyMakerFor(CompoundIdentity identity) {
  if (identity == CompoundIdentity::Text) return {};
  // The identity is captured by value, so the key maker stays usable after this call returns.
  return [identity](std::string_view compound, const CompoundPlace& place) {
    try {
      return CompoundKey(compound, identity);
    } catch (const UnreadableCompound& error) {
      throw FileFormatError(place.split, "record " + std::to_string(place.record) + ": " + error.what());
    }
  };
}

}  // namespace identity
