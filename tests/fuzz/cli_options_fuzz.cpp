// Any argument vector given to identity-cli ends with an exit code of its table, and a failure
// says what failed. The files live in memory, so nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/identity_cli.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/fakes.h"

namespace {

constexpr int kHighestExitCode = 4;

identity::test::MemoryFiles SomeFiles() {
  identity::test::MemoryFiles files;
  files.files = {
      {"s1.txt", "+1 CCO\r\n+2 CCN\r\n-3 CCCC\r\n*4 OCCO\r\n*5 NCCN\r\nx6 CCCl\r\n"},
      {"s2.txt", "+1 CCO\r\n-2 CCN\r\n-3 CCCC\r\n*4 OCCO\r\n+5 NCCN\r\nx6 CCCl\r\n"},
      {"four.txt", "+a b\n+a b\n+a b\n+a b\n"},
      {"empty.txt", ""},
      {"r.txt", "an older report"},
  };
  files.readFailures["bad.txt"] = 1005;
  files.files["bad.txt"] = "+a b\r\n";
  files.writeCapacity["full.txt"] = 100;
  return files;
}

}  // namespace

// The arguments are the input's pieces between NUL bytes, as a program receives them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity;
  std::vector<std::string> args;
  if (size > 0) args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  const test::MemoryFiles files = SomeFiles();
  std::istringstream in("+1 CCO\n-2 CCN\n");  // for a split named -
  std::ostringstream out, err;
  const int exitCode = RunIdentityCli(args, {.in = in, .out = out, .err = err, .files = files});
  fuzz::Require(exitCode >= 0 && exitCode <= kHighestExitCode, "the exit code is one of the table");
  fuzz::Require(exitCode == 0 || !err.str().empty(), "a failure says what failed");
  return 0;
}
