#include "core/molecules/smiles_atoms.h"

namespace identity {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// The organic subset outside brackets, B C N O P S F I and aromatic b c n o p s, and the atom of
// any element "*"; the second letter of Cl and Br is no atom of its own.
bool StartsOrganicAtom(char c) { return std::string_view("BCNOPSFIbcnops*").find(c) != std::string_view::npos; }

// A bracket atom's text, without its brackets, is hydrogen when after its isotope comes H and no
// lower-case letter (so [Hg] and [He] are heavy).
bool IsHydrogen(std::string_view bracket) {
  std::size_t at = 0;
  while (at < bracket.size() && IsDigit(bracket[at])) ++at;
  return at < bracket.size() && bracket[at] == 'H' && (at + 1 == bracket.size() || !IsLower(bracket[at + 1]));
}

}  // namespace

std::size_t HeavyAtomsWritten(std::string_view smiles, std::size_t stopAfter) {
  std::size_t atoms = 0;
  for (std::size_t at = 0; at < smiles.size() && atoms <= stopAfter; ++at) {
    const char c = smiles[at];
    if (c == ' ' || c == '\t') break;
    if (c == '[') {
      const std::size_t close = smiles.find(']', at + 1);
      const std::size_t end = close == std::string_view::npos ? smiles.size() : close;
      if (!IsHydrogen(smiles.substr(at + 1, end - at - 1))) ++atoms;
      at = end;
    } else if (StartsOrganicAtom(c)) {
      ++atoms;
    }
  }
  return atoms;
}

}  // namespace identity
