#pragma once

#include <cstdint>
#include <string>

// Drug-like SMILES made from fragments: a quinoline with four substituents, each one of 60 groups
// found in medicinal chemistry, so that every number below kDrugLikeMolecules gives another
// molecule (the quinoline has no symmetry, and no group holds a quinoline). Numbers are spread over
// the groups, so neighbouring numbers differ in every substituent.
inline constexpr std::uint64_t kDrugLikeMolecules = 60ULL * 60 * 60 * 60;

// Molecule `number` (below kDrugLikeMolecules), its quinoline written aromatic, or in Kekulé form:
// another text of the same molecule, as another tool may write it.
std::string DrugLikeSmiles(std::uint64_t number, bool kekule);
