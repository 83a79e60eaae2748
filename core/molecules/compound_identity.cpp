#include "core/molecules/compound_identity.h"

#include <array>
#include <utility>

#include "core/molecules/molecule_module.h"

namespace identity {

namespace {

constexpr std::array<std::pair<CompoundIdentity, std::string_view>, 4> kIdentityNames{{
    {CompoundIdentity::Text, "text"},
    {CompoundIdentity::Smiles, "smiles"},
    {CompoundIdentity::Standard, "standard"},
    {CompoundIdentity::Scaffold, "scaffold"},
}};

}  // namespace

std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name) {
  for (const auto& [identity, known] : kIdentityNames)
    if (known == name) return identity;
  return std::nullopt;
}

std::string_view CompoundIdentityName(CompoundIdentity identity) {
  for (const auto& [known, name] : kIdentityNames)
    if (known == identity) return name;
  return {};
}

bool MoleculesAvailable() { return MoleculeModuleLoads(); }

}  // namespace identity
