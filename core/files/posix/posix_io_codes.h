#pragma once

#include <string>

namespace identity {

// The I/O result code for a failed system call on the file `name` (errno value `err`).
int IoCodeFromErrno(int err, const std::string& name);

// Raises the EInOutError of that failure.
[[noreturn]] void ThrowIoError(int err, const std::string& name);

// Wildcard characters make a name invalid before the file system is asked (code 123).
void RejectWildcards(const std::string& name);

}  // namespace identity
