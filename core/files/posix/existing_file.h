#pragma once

#include <sys/stat.h>

#include <string>

#include "core/files/posix/unique_fd.h"

namespace identity {

// The file the name reaches now, opened for writing without emptying it: whether we may change
// it (a folder, a read-only file or file system fail here), and what kind of file it is, in
// `info`. A socket bound to the name is connected to. Not open when there is no such file yet.
UniqueFd OpenExistingForWriting(const std::string& name, struct stat& info);

}  // namespace identity
