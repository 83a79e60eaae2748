#include "molecule_keys.h"

namespace identity {

const bool kMoleculeKeysAvailable = false;

std::string MoleculeKey(std::string_view, CompoundIdentity identity) {
  throw UnreadableCompound("--compound-identity=" + std::string(CompoundIdentityName(identity)) +
                           " needs RDKit, and this build has no RDKit");
}

}  // namespace identity
