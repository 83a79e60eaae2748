#pragma once

#include <string>
#include <string_view>

#include "core/molecules/compound_identity.h"

namespace identity {

// What became of a SMILES given to a keyer.
enum class KeyOutcome {
  Keyed,
  Unreadable,  // RDKit cannot read it
  NoKey,       // RDKit reads it but cannot make its key (the generic scaffold of a metal complex)
};

// The keys of one molecular identity, made by the RDKit module (identity-molecules.so, the only
// code that sees RDKit). A keyer holds RDKit objects of its own and serves one thread at a time.
class MoleculeKeyer {
 public:
  virtual ~MoleculeKeyer() = default;
  // The key of `smiles` into `key` when Keyed.
  virtual KeyOutcome Key(std::string_view smiles, std::string& key) = 0;
};

// The name of the module's one entry point, a MoleculeKeyerMaker. Its number changes with the
// interface, so that a program never uses a module of another make.
inline constexpr const char* kMoleculeKeyerEntry = "identity_make_molecule_keyer_v2";
using MoleculeKeyerMaker = MoleculeKeyer* (*)(CompoundIdentity identity);

}  // namespace identity
