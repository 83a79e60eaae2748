#pragma once

#include <sys/types.h>

#include <string>

#include "core/files/posix/unique_fd.h"

namespace identity {

// A new file of a name that no other file has, in `folder`. The open applies the umask to
// `mode`; changing the process's umask instead would race with every other thread.
struct TemporaryFile {
  UniqueFd fd;
  std::string name;
  int error = 0;  // errno of the failed open
};

TemporaryFile CreateTemporaryFile(const std::string& folder, mode_t mode);

}  // namespace identity
