#pragma once

#include "core/files/private_file_access.h"

namespace identity {

// Private files of the local file system, names used exactly as given.
const PrivateFileAccess& LocalPrivateFiles();

}  // namespace identity
