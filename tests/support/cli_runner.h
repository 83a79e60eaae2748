#pragma once

#include <string>
#include <vector>

#include "cli/identity_cli.h"
#include "tests/support/fakes.h"

namespace identity::test {

struct CliResult {
  int exitCode;
  std::string out, err;
};

// identity-cli in this process, with `input` as standard input and no progress line.
CliResult RunCli(const std::vector<std::string>& args, const FileAccess& files = LocalFiles(),
                 const std::string& input = "", const PrivateFileAccess& privateFiles = LocalPrivateFiles());

// In-memory files holding the worked example's splits as "split1.txt" and "split2.txt".
MemoryFiles WorkedExampleFiles();

}  // namespace identity::test
