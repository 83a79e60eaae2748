#pragma once

#include <string>
#include <string_view>

#include "compound_identity.h"

namespace identity {

// The RDKit side of CompoundKey, for the three molecular identities; the only code that sees RDKit.
extern const bool kMoleculeKeysAvailable;
std::string MoleculeKey(std::string_view smiles, CompoundIdentity identity);

}  // namespace identity
