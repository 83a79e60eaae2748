#pragma once

#include <memory>
#include <string>

#include "core/files/byte_stream.h"

namespace identity {

// Prepares to replace the file `name` (or, through symbolic links, the file it names).
// Output goes to a temporary file in the same folder that is renamed over the target at
// Commit, so a failure leaves the old file untouched. Written in place instead, through the
// name itself: pipes, terminals, sockets and devices; a file with more than one link; a file
// of another owner or group; and a file whose folder takes no new file.
std::unique_ptr<ByteSink> CreateLocalFileReplacing(const std::string& name);

}  // namespace identity
