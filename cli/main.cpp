#include <unistd.h>

#include <iostream>

#include "cli/identity_cli.h"
#include "core/files/posix/pending_temporary_files.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);                    // large reads and writes straight through the streams' buffers
  identity::RemovePendingTemporaryFilesOnInterrupt();  // Ctrl-C or a kill leaves no half-written output
  const identity::CliEnvironment environment{
      .in = std::cin, .out = std::cout, .err = std::cerr, .progress = {.enabled = ::isatty(STDERR_FILENO) == 1}};
  return identity::RunIdentityCli({argv + 1, argv + argc}, environment);
}
