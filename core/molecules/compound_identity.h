#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/words/name_table.h"
#include "core/words/worded_message.h"

namespace identity {

// When two compounds are the same: the same bytes, the same canonical SMILES, the same canonical
// SMILES after standardisation (cleanup, largest organic fragment, uncharged), the same
// Bemis-Murcko scaffold without stereo, as scaffold splitters compute it (acyclic molecules share
// the empty one), or the same generic scaffold (that scaffold with every atom carbon and every
// bond single).
enum class CompoundIdentity { Text, Smiles, Standard, Scaffold, GenericScaffold };

// Each identity by the name every face gives it.
inline constexpr NameTable<CompoundIdentity, 5> kCompoundIdentityNames{{
    {"text", CompoundIdentity::Text},
    {"smiles", CompoundIdentity::Smiles},
    {"standard", CompoundIdentity::Standard},
    {"scaffold", CompoundIdentity::Scaffold},
    {"generic-scaffold", CompoundIdentity::GenericScaffold},
}};

// The identity of one of those names; nothing for another name.
std::optional<CompoundIdentity> CompoundIdentityNamed(std::string_view name);
std::string_view CompoundIdentityName(CompoundIdentity identity);
// What the identity so named means, in a few words, for the outputs that name it; nothing for
// another name.
std::string_view CompoundIdentityDefinition(std::string_view name);

// Whether this build reads molecules: whether its RDKit module loads (molecule_module.cpp loads it);
// without it only the text identity is there.
bool MoleculesAvailable();

// What a molecular identity asked of a build without molecules is told.
WordedMessage NoMoleculesMessage(CompoundIdentity identity);

// A compound that the molecule reader cannot read; what() says what failed, with the text.
class UnreadableCompound : public std::runtime_error {
 public:
  explicit UnreadableCompound(const WordedMessage& message)
      : std::runtime_error(message.Text(PlainSettingWords)), message_(message) {}
  const WordedMessage& Message() const { return message_; }

 private:
  WordedMessage message_;
};

}  // namespace identity
