#include "core/molecules/compound_identity.h"

namespace identity {

std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name) {
  return ValueNamed(kCompoundIdentityNames, name);
}

std::string_view CompoundIdentityName(CompoundIdentity identity) { return NameOf(kCompoundIdentityNames, identity); }

std::string_view CompoundIdentityDefinition(std::string_view name) {
  const auto identity = CompoundIdentityNamed(name);
  if (!identity) return {};
  switch (*identity) {
    case CompoundIdentity::Text:
      return "the compound's text, byte for byte";
    case CompoundIdentity::Smiles:
      return "RDKit canonical isomeric SMILES";
    case CompoundIdentity::Standard:
      return "RDKit canonical SMILES after cleanup, largest organic fragment, uncharged";
    case CompoundIdentity::Scaffold:
      return "RDKit Bemis-Murcko scaffold, without stereo";
    case CompoundIdentity::GenericScaffold:
      return "RDKit Bemis-Murcko scaffold, every atom carbon, every bond single, without stereo";
  }
  return {};
}

WordedMessage NoMoleculesMessage(CompoundIdentity identity) {
  return WordedMessage().With(Setting::CompoundIdentity, CompoundIdentityName(identity))
         << " needs RDKit, and this build has no RDKit";
}

}  // namespace identity
