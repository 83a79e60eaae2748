#include "core/molecules/compound_identity.h"

#include "core/molecules/molecule_module.h"

namespace identity {

std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name) {
  return ValueNamed(kCompoundIdentityNames, name);
}

std::string_view CompoundIdentityName(CompoundIdentity identity) { return NameOf(kCompoundIdentityNames, identity); }

bool MoleculesAvailable() { return MoleculeModuleLoads(); }

WordedMessage NoMoleculesMessage(CompoundIdentity identity) {
  return WordedMessage().With(Setting::CompoundIdentity, CompoundIdentityName(identity))
         << " needs RDKit, and this build has no RDKit";
}

}  // namespace identity
