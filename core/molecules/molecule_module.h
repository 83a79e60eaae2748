#pragma once

#include <memory>
#include <string>

#include "core/molecules/molecule_keys.h"
#include "core/words/worded_message.h"

namespace identity {

// The RDKit module is loaded on the first call of MoleculesAvailable (compound_identity.h) or of these.

// What the module keys with, "RDKit 2022.09.5"; empty when the module is not there.
const std::string& MoleculeToolkit();

// A keyer of `kind` (a molecular identity or a fingerprint) from the RDKit module. Throws
// UnreadableCompound, saying that this build has no RDKit, when the module is not there.
std::unique_ptr<MoleculeKeyer> MakeMoleculeKeyer(const MoleculeKeyKind& kind);

// What a fingerprint asked of a build without molecules is told.
WordedMessage NoFingerprintsMessage();

}  // namespace identity
