#include "compound_identity.h"

#include "molecule_module.h"

namespace identity {

std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name) {
  if (name == "text") return CompoundIdentity::Text;
  if (name == "smiles") return CompoundIdentity::Smiles;
  if (name == "standard") return CompoundIdentity::Standard;
  if (name == "scaffold") return CompoundIdentity::Scaffold;
  return std::nullopt;
}

std::string_view CompoundIdentityName(CompoundIdentity identity) {
  switch (identity) {
    case CompoundIdentity::Text:
      return "text";
    case CompoundIdentity::Smiles:
      return "smiles";
    case CompoundIdentity::Standard:
      return "standard";
    case CompoundIdentity::Scaffold:
      break;
  }
  return "scaffold";
}

bool MoleculesAvailable() { return MoleculeModuleLoads(); }

}  // namespace identity
