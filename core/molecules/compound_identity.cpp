#include "core/molecules/compound_identity.h"

#include <array>

#include "core/molecules/molecule_module.h"

namespace identity {

namespace {

struct IdentityEntry {
  CompoundIdentity identity;
  std::string_view name;
  std::string_view definition;
};

// Each identity's name, as options and outputs say it, and what it means, as outputs define it.
constexpr std::array<IdentityEntry, 5> kIdentities{{
    {CompoundIdentity::Text, "text", "the compound's text, byte for byte"},
    {CompoundIdentity::Smiles, "smiles", "RDKit canonical isomeric SMILES"},
    {CompoundIdentity::Standard, "standard",
     "RDKit canonical SMILES after cleanup, largest organic fragment, uncharged"},
    {CompoundIdentity::Scaffold, "scaffold", "RDKit Bemis-Murcko scaffold, without stereo"},
    {CompoundIdentity::GenericScaffold, "generic-scaffold",
     "RDKit Bemis-Murcko scaffold, every atom carbon, every bond single, without stereo"},
}};

const IdentityEntry* EntryOf(CompoundIdentity identity) {
  for (const IdentityEntry& entry : kIdentities)
    if (entry.identity == identity) return &entry;
  return nullptr;
}

}  // namespace

std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name) {
  for (const IdentityEntry& entry : kIdentities)
    if (entry.name == name) return entry.identity;
  return std::nullopt;
}

std::string_view CompoundIdentityName(CompoundIdentity identity) {
  const IdentityEntry* entry = EntryOf(identity);
  return entry != nullptr ? entry->name : std::string_view();
}

std::string_view CompoundIdentityDefinition(std::string_view name) {
  for (const IdentityEntry& entry : kIdentities)
    if (entry.name == name) return entry.definition;
  return {};
}

bool MoleculesAvailable() { return MoleculeModuleLoads(); }

}  // namespace identity
