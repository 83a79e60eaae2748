// Splits told by what their first bytes hold, as identity-cli's users meet them: the refusal of a
// marker file that looks like none names the options, standard input is told too, the window's
// form reads marker files by its own rules, and a size refusal counts what it counts.
#include <gtest/gtest.h>

#include "tests/support/cli_runner.h"
#ifdef IDENTITY_HAVE_ZLIB
#include "tests/support/gzip_bytes.h"
#endif

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// Rows of RDKit's NCI sample (docs/examples/nci/random.csv); the first compound stands again in
// the test set, a leak.
const std::string kLeakyCsv =
    "smiles,split\n"
    "CC1=CC(=O)C=CC1=O,train\n"
    "BrN1C(=O)CCC1=O,train\n"
    "CC(C)(C)C1=C(O)C=C(C(=C1)O)C(C)(C)C,test\n"
    "CC1=CC(=O)C=CC1=O,test\n";
const std::string kLeakFound =
    "leaky.txt: 1 of 3 compounds stands in two or more sets; 0 are repeated within one set\n"
    "  CC1=CC(=O)C=CC1=O\ttraining 1; validation 4\n";
// The same split as words, "train CC1=CC(=O)C=CC1=O": read as a marker file, every record in no set.
const std::string kWords =
    "train CC1=CC(=O)C=CC1=O\n"
    "train BrN1C(=O)CCC1=O\n"
    "test CC(C)(C)C1=C(O)C=C(C(=C1)O)C(C)(C)C\n"
    "test CC1=CC(=O)C=CC1=O\n";
const std::string kMarkers =
    "+1 CC1=CC(=O)C=CC1=O\n+2 BrN1C(=O)CCC1=O\n*3 CC(C)(C)C1=C(O)C=C(C(=C1)O)C(C)(C)C\n*4 CC1=CC(=O)C=CC1=O\n";

MemoryFiles Files() {
  MemoryFiles files;
  files.files = {
      {"leaky.txt", kLeakyCsv}, {"words.txt", kWords}, {"m.txt", kMarkers}, {"short.txt", "+1 CCO\n*2 CCN\n*3 CCS\n"}};
#ifdef IDENTITY_HAVE_ZLIB
  files.files.emplace("m.txt.gz", test::GzipBytes(kMarkers));
#endif
  return files;
}

TEST(ContentFormsCliTest, ATableSavedAsTxtShowsItsLeak) {
  const CliResult result = RunCli({"--leakage", "--compound-column=smiles", "leaky.txt"}, Files());
  EXPECT_EQ(result.exitCode, 4) << result.err;
  EXPECT_EQ(result.out, kLeakFound);
}

TEST(ContentFormsCliTest, StandardInputIsToldByItsFirstBytes) {
  const CliResult result = RunCli({"--leakage", "--compound-column=smiles", "-"}, Files(), kLeakyCsv);
  EXPECT_EQ(result.exitCode, 4) << result.err;
  EXPECT_EQ(result.out, "-" + kLeakFound.substr(kLeakFound.find(':')));
}

// Refused before anything is written, by every mode, streaming ones too.
TEST(ContentFormsCliTest, AMarkerFileThatLooksLikeNoneIsRefusedWithTheOptionsThatReadIt) {
  const std::string refusal =
      "identity-cli: words.txt: read as a marker file, its 4 lines make 4 records, 4 of them (100%) in no set; read "
      "it as a table with --split-format=table (and --label-column if its set-label column has another name), or "
      "as a marker file all the same with --split-format=markers\n";
  for (const std::vector<std::string>& call : {std::vector<std::string>{"--leakage", "words.txt"},
                                               {"--differences", "m.txt", "words.txt"},
                                               {"--differences", "words.txt", "m.txt"},
                                               {"m.txt", "words.txt"},
                                               {"--pairwise", "m.txt", "words.txt"}}) {
    const CliResult result = RunCli(call, Files());
    EXPECT_EQ(result.exitCode, cli_exit::kInOutError) << call.back();
    EXPECT_EQ(result.err, refusal);
    EXPECT_EQ(result.out, "");
  }
  const CliResult markers = RunCli({"--differences", "--split-format=markers", "m.txt", "words.txt"}, Files());
  EXPECT_EQ(markers.exitCode, cli_exit::kSuccess) << markers.err;
  EXPECT_EQ(markers.out.substr(0, 8), "1\t+\tt\t\"+");
}

// The window reads any file as a marker file: the three-name form reads one that looks like none
// as it always did, and refuses a table or gzip data by what they hold, whatever their names.
TEST(ContentFormsCliTest, TheThreeNameFormReadsMarkerFilesByTheWindowsRules) {
  MemoryFiles files = Files();
  const CliResult words = RunCli({"words.txt", "words.txt", "r.txt"}, files);
  EXPECT_EQ(words.exitCode, cli_exit::kSuccess) << words.err;
  EXPECT_EQ(words.out, "Results you can find in file r.txt\n");
  EXPECT_NE(files.files["r.txt"].find("Total set  :          4:          4:"), std::string::npos)
      << files.files["r.txt"];
  std::vector<std::pair<std::string, std::string>> refused{{"leaky.txt", "a table"}};
#ifdef IDENTITY_HAVE_ZLIB
  refused.emplace_back("m.txt.gz", "gzip data");
#endif
  for (const auto& [split, what] : refused) {
    const CliResult result = RunCli({split, "m.txt", "r2.txt"}, files);
    EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << split;
    EXPECT_EQ(result.err, split + " is " + what +
                              ", and identity-cli SPLIT1 SPLIT2 RESULTS reads marker files only, as the window does; "
                              "write the report with: identity-cli -o r2.txt " +
                              split + " m.txt\n");
    EXPECT_EQ(files.files.count("r2.txt"), 0u);
  }
}

// A table's records are its rows, not its lines; a marker file's are counted as the window counts them.
TEST(ContentFormsCliTest, SizesThatDifferAreCountedInRecordsOfATable) {
  const CliResult result = RunCli({"--table", "leaky.txt", "short.txt"}, Files());
  EXPECT_EQ(result.exitCode, cli_exit::kSizesDiffer);
  EXPECT_EQ(
      result.err,
      "identity-cli: short.txt: Sizes of lists are different: First contains 4 records, Second contains 3 lines\n");
}

}  // namespace
}  // namespace identity
