#include "core/molecules/compound_shown.h"

namespace identity {

namespace {

// Longer compounds are cut to their first kShownBytes; the cut form, with its length, is no longer
// than a whole one.
constexpr std::size_t kWholeUpTo = 100;
constexpr std::size_t kShownBytes = 72;

bool ContinuesUtf8(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string CompoundShown(std::string_view compound) {
  if (compound.size() <= kWholeUpTo) return std::string(compound);
  std::size_t cut = kShownBytes;
  while (cut > 0 && ContinuesUtf8(compound[cut])) --cut;  // never half a character
  return std::string(compound.substr(0, cut)) + "... (" + std::to_string(compound.size()) + " bytes)";
}

}  // namespace identity
