#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options/exit_codes.h"
#include "cli/progress/progress_line.h"
#include "core/files/file_access.h"
#include "core/files/posix/local_files.h"
#include "core/files/posix/local_private_files.h"
#include "core/files/private_file_access.h"

namespace identity {

// Where identity-cli reads and writes: its three standard streams, its files, the private files its
// key cache is made and looked at through, and whether a progress line may be shown (only when
// standard error is a terminal).
struct CliEnvironment {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const FileAccess& files = LocalFiles();
  const PrivateFileAccess& privateFiles = LocalPrivateFiles();
  ProgressSettings progress{};
};

// identity-cli with its arguments (without the program name); returns the process exit code.
int RunIdentityCli(const std::vector<std::string>& args, const CliEnvironment& environment);

}  // namespace identity
