#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace identity {

// When two compounds are the same: the same bytes, the same canonical SMILES, the same canonical
// SMILES after standardisation (cleanup, largest organic fragment, uncharged), the same
// Bemis-Murcko scaffold without stereo, as scaffold splitters compute it (acyclic molecules share
// the empty one), or the same generic scaffold (that scaffold with every atom carbon and every
// bond single).
enum class CompoundIdentity { Text, Smiles, Standard, Scaffold, GenericScaffold };

// "text", "smiles", "standard", "scaffold" or "generic-scaffold"; nothing for another name.
std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name);
std::string_view CompoundIdentityName(CompoundIdentity identity);
// What the identity so named means, in a few words, for the outputs that name it; nothing for
// another name.
std::string_view CompoundIdentityDefinition(std::string_view name);

// Whether this build reads molecules (its RDKit module loads); without it only the text identity is there.
bool MoleculesAvailable();

// A compound that the molecule reader cannot read; what() says what failed, with the text.
class UnreadableCompound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace identity
