#pragma once

#include <string>

#include "core/molecules/compound_identity.h"

namespace identity::python {

// The identity compound_identity= names; std::invalid_argument for a name it is not, or for a
// molecular one in a build without RDKit.
CompoundIdentity IdentityNamed(const std::string& name);

}  // namespace identity::python
