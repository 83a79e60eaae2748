/*
 * Runs the command line inside the test process on string streams, so that a test can compare exit
 * code and outputs as plain values.
 */
#include "tests/support/cli_runner.h"

#include <sstream>

#include "tests/support/temp_dir.h"

namespace identity::test {

CliResult RunCli(const std::vector<std::string>& args, const FileAccess& files, const std::string& input,
                 const PrivateFileAccess& privateFiles) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code =
      RunIdentityCli(args, {.in = in, .out = out, .err = err, .files = files, .privateFiles = privateFiles});
  return {code, out.str(), err.str()};
}

MemoryFiles WorkedExampleFiles() {
  MemoryFiles files;
  // The folder is dropped from the key: worked_example/split1.txt on disk is opened as split1.txt.
  for (const std::string name : {"split1.txt", "split2.txt"})
    files.files[name] = ReadDataFile("worked_example/" + name);
  return files;
}

}  // namespace identity::test
