#pragma once

#include "compound_identity.h"
#include "compound_pairing.h"

namespace identity {

// The key maker of an identity: none for the text itself, else CompoundKey, whose failure becomes
// an error about the split's file and record.
CompoundKeyMaker CompoundKeyMakerFor(CompoundIdentity identity);

}  // namespace identity
