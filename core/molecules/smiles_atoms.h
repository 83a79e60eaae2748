#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace identity {

// The most atoms other than hydrogen a molecule may have by default (--max-atoms). Drug-like
// molecules have under 100 and peptide drugs a few hundred, while RDKit takes seconds to minutes
// on molecules of thousands (a 3,000-carbon chain 23 s, a scaffold of 2,800 atoms over a minute).
inline constexpr std::size_t kDefaultMaxAtoms = 1000;

// The atoms other than hydrogen that `smiles` writes, counted from its text without reading it as a
// molecule: each bracket atom but [H] and its isotopes, each atom of the organic subset (Cl and Br
// once) and each "*". Counting stops once more than `stopAfter` are found; nothing after the first
// space or tab (a name) is counted.
std::size_t HeavyAtomsWritten(std::string_view smiles, std::size_t stopAfter = SIZE_MAX);

}  // namespace identity
