#pragma once

#include "core/files/file_access.h"

namespace identity {

// The files of the local file system, names used exactly as given.
const FileAccess& LocalFiles();

}  // namespace identity
