#include "cli/identity_cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <system_error>

#include "core/compare/compound_pairing.h"
#include "core/forms/split_forms.h"
#include "core/molecules/compound_identity.h"
#include "core/read/scan/kernel_set.h"
#include "core/render/output_format.h"
#include "core/settings/setting_table.h"
#include "core/similarity/search_kernel_set.h"
#include "tests/support/cli_runner.h"
#include "tests/support/holding_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;
using test::TempDir;

const std::string kTryHelp = "Try 'identity-cli --help' for more information.\n";

// A folder with the worked example's two splits and a four-record split.
struct CliFixture {
  TempDir dir;
  CliFixture() {
    test::CopyWorkedExampleSplits(dir);
    test::WriteFile(dir / "four.txt", "+a b\r\n+a b\r\n+a b\r\n+a b\r\n");
  }
};

// The report from line 3 on, where the names no longer show.
std::string ReportBody(const std::string& report) { return report.substr(report.find("\r\n\r\n")); }

TEST(ThreeNameFormTest, WritesTheReportAndPrintsTheResultLine) {
  CliFixture f;
  const CliResult result = RunCli({f.dir / "split1.txt", f.dir / "split2.txt", f.dir / "results.txt"});
  EXPECT_EQ(result.exitCode, cli_exit::kSuccess);
  EXPECT_EQ(result.out, "Results you can find in file " + (f.dir / "results.txt") + "\n");
  EXPECT_EQ(result.err, "");
  const std::string report = test::ReadFile(f.dir / "results.txt");
  EXPECT_EQ(ReportBody(report), ReportBody(test::ReadDataFile("worked_example/results.txt")));
  EXPECT_EQ(report.substr(0, report.find("\r\n")), "First split is taken from file  " + (f.dir / "split1.txt"));
}

TEST(ThreeNameFormTest, FailuresGiveTheirExitCodeAndTheWindowsMessage) {
  CliFixture f;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  const std::vector<Case> cases{
      {{f.dir / "missing.txt", f.dir / "split2.txt", f.dir / "r.txt"}, cli_exit::kInOutError, "File not found.\n"},
      {{f.dir / "split1.txt", f.dir / "split2.txt", "***"}, cli_exit::kInOutError, "I/O error 123.\n"},
      {{"", f.dir / "split2.txt", f.dir / "r.txt"}, cli_exit::kInOutError, "I/O error 6.\n"},
      {{f.dir / "split1.txt", f.dir / "split2.txt", ""}, cli_exit::kInOutError, "I/O error 105.\n"},
      {{f.dir / "split1.txt", f.dir / "four.txt", f.dir / "r.txt"},
       cli_exit::kSizesDiffer,
       "Sizes of lists are different: First contains 6 lines, Second contains 4 lines\n"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(test::FileExists(f.dir / "r.txt"));
}

// The window's run reads every split as a marker file: a split that identity-cli knows as another
// form, by its name or its content, would give a wrong report. It is refused, nothing written, with
// the call that reads it, and that call works.
TEST(ThreeNameFormTest, ASplitInAnotherFormIsRefusedWithTheCallThatReadsIt) {
  MemoryFiles files;
  files.files = {{"m", "+1 CCO\n*2 CCN\n"},
                 {"t.csv", "smiles,split\nCCO,train\nCCN,test\n"},
                 {"i.json", "{\"train\": [0], \"test\": [1]}"},
                 {"index/train", "0\n"},
                 {"index/test", "1\n"},
                 {"f/train_smiles.csv", "smiles\nCCO\n"},
                 {"f/test_smiles.csv", "smiles\nCCN\n"}};
  const std::vector<std::pair<std::string, std::string>> forms{{"t.csv", "a table"},
                                                               {"i.json", "JSON index lists"},
                                                               {"index", "a folder of index files"},
                                                               {"f", "a folder of per-set compound files"}};
  for (const auto& [split, form] : forms) {
    const std::string match = split == "f" ? "--match=compound " : "";
    for (const auto& [first, second] : {std::pair{split, std::string("m")}, std::pair{std::string("m"), split}}) {
      const CliResult result = RunCli({first, second, "r"}, files);
      EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << split;
      EXPECT_EQ(result.err, split + " is " + form +
                                ", and identity-cli SPLIT1 SPLIT2 RESULTS reads marker files only, as the window "
                                "does; write the report with: identity-cli " +
                                match + "-o r " + first + " " + second + "\n");
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(files.files.count("r"), 0u) << split;
    }
    std::vector<std::string> call{"-o", "r", split, "m"};
    if (!match.empty()) call.insert(call.begin(), "--match=compound");
    EXPECT_EQ(RunCli(call, files).exitCode, cli_exit::kSuccess) << split;
    files.files.erase("r");
  }
  EXPECT_EQ(RunCli({"m", "m", "r"}, files).exitCode, cli_exit::kSuccess) << "marker files are read as before";
}

TEST(IdentityCliTest, TheReportGoesToStandardOutputOrToTheOutputFile) {
  const std::string expected = test::ReadDataFile("worked_example/results.txt");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"split1.txt", "split2.txt"},
                                               {"-o", "-", "split1.txt", "split2.txt"},
                                               {"split1.txt", "--output=-", "split2.txt"}}) {
    MemoryFiles files = test::WorkedExampleFiles();
    const CliResult result = RunCli(args, files);
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
  }
  MemoryFiles files = test::WorkedExampleFiles();
  const CliResult toFile = RunCli({"-o", "r.txt", "split1.txt", "split2.txt"}, files);
  EXPECT_EQ(toFile.exitCode, cli_exit::kSuccess);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(files.files["r.txt"], expected);
}

TEST(IdentityCliTest, ASplitNamedDashIsStandardInput) {
  const std::string split1 = test::ReadDataFile("worked_example/split1.txt");
  const std::string body = ReportBody(test::ReadDataFile("worked_example/results.txt"));
  MemoryFiles files = test::WorkedExampleFiles();
  const CliResult first = RunCli({"-", "split2.txt"}, files, split1);
  EXPECT_EQ(first.exitCode, cli_exit::kSuccess);
  EXPECT_EQ(first.out.substr(0, first.out.find("\r\n")), "First split is taken from file  -");
  EXPECT_EQ(ReportBody(first.out), body);
  const CliResult second = RunCli({"--differences", "split2.txt", "-"}, files, split1);
  EXPECT_EQ(second.out, "2\t-\t+\t\"-2 \"\t\"+2 \"\n5\t+\t*\t\"+5 \"\t\"*5 \"\n");
  const CliResult pairwise = RunCli({"--pairwise", "--format=csv", "split1.txt", "-", "split2.txt"}, files, split1);
  EXPECT_EQ(pairwise.exitCode, cli_exit::kSuccess);
  EXPECT_NE(pairwise.out.find("\nsplit1.txt,-,6,100.0,100.0,1.0000,1.0\n"), std::string::npos) << pairwise.out;
}

TEST(IdentityCliTest, WrongCallsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases{
      {{}, "missing splits: SPLIT1 and SPLIT2 are needed"},
      {{"a"}, "missing split: SPLIT2 is needed"},
      {{"a", "b", "c", "d"}, "too many splits: two are compared (--pairwise takes more)"},
      {{"--table", "a", "b", "c"}, "too many splits: two are compared (--pairwise takes more)"},
      {{"--pairwise", "a"}, "--pairwise needs at least two splits"},
      {{"-", "-"}, "only one split can be read from standard input"},
      {{"--pairwise", "a", "-", "-"}, "only one split can be read from standard input"},
      {{"a", ""}, "a file name is empty"},
      {{"-o", "", "a", "b"}, "a file name is empty"},
      {{"--bogus", "a", "b"}, "The following argument was not expected: --bogus"},
      // A name that looks like a file's is most likely a split whose name begins with a dash.
      {{"a", "-b.txt"},
       "The following argument was not expected: -b.txt; use -- before a split whose name begins with -"},
      {{"a", "-data/b"},
       "The following argument was not expected: -data/b; use -- before a split whose name begins with -"},
      {{"a", "-x"}, "The following argument was not expected: -x"},
      {{"--format", "xml", "a", "b"}, "--format: xml not in {text,json,csv}"},
      {{"a", "b", "-o"}, "--output: 1 required FILE missing"},
      {{"--table", "--pairwise", "a", "b"}, "--table excludes --pairwise"},
      {{"--differences", "--plot", "p.svg", "a", "b"}, "--plot excludes --differences"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << c.message;
    EXPECT_EQ(result.err, "identity-cli: " + c.message + "\n" + kTryHelp);
    EXPECT_EQ(result.out, "");
  }
}

// An output that is one of the splits, by any name or link, is refused before anything is read or
// written. The three-name form keeps the window's way: the report replaces the split.
TEST(IdentityCliTest, AnOutputThatIsASplitIsAWrongCall) {
  CliFixture f;
  const std::string split1 = f.dir / "split1.txt", split2 = f.dir / "split2.txt", four = f.dir / "four.txt";
  ASSERT_EQ(link(split1.c_str(), (f.dir / "hard.txt").c_str()), 0);
  ASSERT_EQ(symlink("split2.txt", (f.dir / "soft.txt").c_str()), 0);
  const auto before = test::FolderContents(f.dir.Path());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"-o", split1, split1, split2}, "-o " + split1 + ": the output would overwrite split 1 (" + split1 + ")"},
      {{"--table", "--output=" + f.dir / "hard.txt", split1, split2},
       "-o " + f.dir / "hard.txt" + ": the output would overwrite split 1 (" + split1 + ")"},
      {{"--differences", "-o", f.dir.Path() + "/./soft.txt", split1, split2},
       "-o " + f.dir.Path() + "/./soft.txt: the output would overwrite split 2 (" + split2 + ")"},
      {{"--pairwise", "--plot", four, split1, split2, four},
       "--plot " + four + ": the output would overwrite split 3 (" + four + ")"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << c.message;
    EXPECT_EQ(result.err, "identity-cli: " + c.message + "\n" + kTryHelp);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(test::FolderContents(f.dir.Path()), before);

  EXPECT_EQ(RunCli({split1, split2, f.dir / "hard.txt"}).exitCode, cli_exit::kSuccess);
  EXPECT_EQ(ReportBody(test::ReadFile(split1)), ReportBody(test::ReadDataFile("worked_example/results.txt")));
}

TEST(IdentityCliTest, HelpAndVersionGoToStandardOutput) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"a", "--help"}}) {
    const CliResult help = RunCli(args);
    EXPECT_EQ(help.exitCode, cli_exit::kSuccess);
    EXPECT_EQ(help.out.rfind("Usage: identity-cli [OPTION]... SPLIT1 SPLIT2\n", 0), 0u);
    EXPECT_NE(help.out.find("\nExit status:\n"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
  const CliResult version = RunCli({"--version"});
  EXPECT_EQ(version.exitCode, cli_exit::kSuccess);
  EXPECT_EQ(version.out.rfind("identity-cli (Identity) ", 0), 0u);
}

// The help is written by hand; every name an option takes comes from the core's tables, so a name
// added there must be described here too.
TEST(IdentityCliTest, HelpDescribesEveryNameTheOptionsTake) {
  const std::string help = RunCli({"--help"}).out;
  std::vector<std::string> names = NamesOf(kCompoundIdentityNames);
  for (const auto& more : {NamesOf(kSplitFormNames), NamesOf(kOutputFormatNames), NamesOf(kRepeatedCompoundsNames)})
    names.insert(names.end(), more.begin(), more.end());
  for (const std::string& name : names) {
    const bool wholeWord = std::ranges::any_of(std::vector<std::string>{" ", "\n"}, [&](const std::string& before) {
      return std::ranges::any_of(std::vector<std::string>{" ", ",", "\n"}, [&](const std::string& after) {
        return help.find(before + name + after) != std::string::npos;
      });
    });
    EXPECT_TRUE(wholeWord) << name;
  }
}

// The help is made from the settings table, the manual is written by hand: an option added to the
// table must be described there too.
TEST(IdentityCliTest, TheManualDescribesEveryOptionOfTheSettingsTable) {
  std::ifstream page(std::string(IDENTITY_TEST_DATA) + "/../../docs/identity-cli.md");
  ASSERT_TRUE(page) << "docs/identity-cli.md";
  const std::string manual((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  for (const SettingRow& row : SettingTable()) {
    const std::string option(row.option);
    bool named = false;  // as itself, not as the start of a longer option (--cache of --cache-limit)
    for (std::size_t at = manual.find(option); at != std::string::npos && !named; at = manual.find(option, at + 1)) {
      const char after = at + option.size() < manual.size() ? manual[at + option.size()] : ' ';
      named = after != '-' && !std::isalnum(static_cast<unsigned char>(after));
    }
    EXPECT_TRUE(named) << option;
  }
}

// The manual page is made from the help by help2man, which starts a stray paragraph where a line of
// an entry that is no option ("  FOLDER   one file per set ...") stands at another column than the
// rest of its description.
TEST(IdentityCliTest, HelpEntriesThatAreNoOptionKeepTheirDescriptionInOneColumn) {
  std::istringstream help(RunCli({"--help"}).out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(help, line);) lines.push_back(line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& entry = lines[i];
    if (!entry.starts_with("  ") || entry.size() < 3 || entry[2] == ' ' || entry[2] == '-') continue;
    std::vector<std::size_t> columns;
    if (const std::size_t gap = entry.find("  ", 2); gap != std::string::npos)
      columns.push_back(entry.find_first_not_of(' ', gap));
    for (std::size_t next = i + 1; next < lines.size(); ++next) {
      const std::size_t indent = lines[next].find_first_not_of(' ');
      if (indent == std::string::npos || indent <= 2 || lines[next][indent] == '-') break;
      columns.push_back(indent);
    }
    for (const std::size_t column : columns) EXPECT_EQ(column, columns.front()) << entry;
  }
}

// Every failure names its file and gives the window's message; each has its exit code.
TEST(IdentityCliTest, FailuresNameTheFileAndGiveTheirExitCode) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  const std::string sizes = "Sizes of lists are different: First contains 6 lines, Second contains 4 lines\n";
  const std::vector<Case> cases{
      {"MissingSplit1",
       {"missing.txt", "split2.txt"},
       cli_exit::kInOutError,
       "identity-cli: missing.txt: File not found.\n"},
      {"MissingSplit2",
       {"--table", "split1.txt", "missing.txt"},
       cli_exit::kInOutError,
       "identity-cli: missing.txt: File not found.\n"},
      {"ReadingSplit2",
       {"split1.txt", "failing.txt"},
       cli_exit::kInOutError,
       "identity-cli: failing.txt: I/O error 1006 (no such device or address).\n"},
      {"ReadingSplit1WinsOverSplit2",
       {"--differences", "failing.txt", "missing.txt"},
       cli_exit::kInOutError,
       "identity-cli: failing.txt: I/O error 1006 (no such device or address).\n"},
      {"WritingTheOutput",
       {"-o", "full.txt", "split1.txt", "split2.txt"},
       cli_exit::kInOutError,
       "identity-cli: full.txt: I/O error 112 (no space left on the device).\n"},
      {"WritingThePlot",
       {"--plot", "full.txt", "split1.txt", "split2.txt"},
       cli_exit::kInOutError,
       "identity-cli: full.txt: I/O error 112 (no space left on the device).\n"},
      {"Sizes", {"split1.txt", "four.txt"}, cli_exit::kSizesDiffer, "identity-cli: four.txt: " + sizes},
      {"SizesOfDifferences",
       {"--differences", "split1.txt", "four.txt"},
       cli_exit::kSizesDiffer,
       "identity-cli: four.txt: " + sizes},
      {"SizesOfTheCheck",
       {"--check-compounds", "split1.txt", "four.txt"},
       cli_exit::kSizesDiffer,
       "identity-cli: four.txt: " + sizes},
      {"SizesOfThePairs",
       {"--pairwise", "split1.txt", "split2.txt", "four.txt", "missing.txt"},
       cli_exit::kSizesDiffer,
       "identity-cli: four.txt: " + sizes},
      {"CompoundsDiffer",
       {"--check-compounds", "split1.txt", "other.txt"},
       cli_exit::kCompoundsDiffer,
       "identity-cli: other.txt: 1 of 6 records list other compounds than split1.txt (the first 1 are shown)\n"},
  };
  for (const Case& c : cases) {
    MemoryFiles files = test::WorkedExampleFiles();
    files.files["four.txt"] = "+a b\r\n+a b\r\n+a b\r\n+a b\r\n";
    files.files["failing.txt"] = files.files["split1.txt"];
    files.readFailures["failing.txt"] = 1006;
    files.writeCapacity["full.txt"] = 100;
    files.files["other.txt"] = files.files["split1.txt"];
    files.files["other.txt"].replace(files.files["other.txt"].find("CCCC"), 4, "CCCN");
    const CliResult result = RunCli(c.args, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_EQ(files.files["full.txt"], "") << c.name << ": a failed output is not left behind";
  }
}

// A comparison that fails leaves the output files as they were in every mode: they are opened
// only once it has succeeded, since one written in place is emptied when it is opened.
TEST(IdentityCliTest, AFailedComparisonOpensNoOutputFile) {
  const std::vector<std::vector<std::string>> modes{{},
                                                    {"--table", "--plot", "plot.svg"},
                                                    {"--differences"},
                                                    {"--check-compounds"},
                                                    {"--pairwise", "--plot", "plot.svg"}};
  const std::vector<std::pair<const char*, std::string>> failures{{"the sizes differ", "four.txt"},
                                                                  {"split 2 is missing", "missing.txt"},
                                                                  {"reading split 2 fails", "failing.txt"}};
  for (const auto& mode : modes) {
    for (const auto& [failure, split2] : failures) {
      MemoryFiles files = test::WorkedExampleFiles();
      files.files["four.txt"] = "+a b\r\n+a b\r\n+a b\r\n+a b\r\n";
      files.files["failing.txt"] = files.files["split1.txt"];
      files.readFailures["failing.txt"] = 1006;
      std::vector<std::string> args = mode;
      args.insert(args.end(), {"-o", "out.txt", "split1.txt", split2});
      const CliResult result = RunCli(args, files);
      const std::string call = (mode.empty() ? "the report" : mode.front()) + ", when " + failure;
      EXPECT_NE(result.exitCode, cli_exit::kSuccess) << call;
      EXPECT_EQ(std::ranges::count(files.opened, "out.txt"), 0) << call;
      EXPECT_EQ(std::ranges::count(files.opened, "plot.svg"), 0) << call;
    }
  }
}

// Where the window's message is only a number or names no cause, the option form says in words
// what happened; a folder is called one. The three-name form keeps the window's messages.
TEST(IdentityCliTest, FailuresThatAreOnlyANumberAreSaidInWords) {
  CliFixture f;
  ASSERT_EQ(mkdir((f.dir / "data").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((f.dir / "unread").c_str(), 0666), 0);
  const std::string tooLong = f.dir / std::string(300, 'n');
  const std::string split1 = f.dir / "split1.txt", split2 = f.dir / "split2.txt";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"-o", "/dev/full", split1, split2}, "/dev/full: I/O error 112 (no space left on the device)."},
      {{"--table", "-o", f.dir / "unread", split1, split2},
       f.dir / "unread" + ": I/O error 1006 (no program reads the pipe)."},
      {{split1, tooLong}, tooLong + ": I/O error 206 (the name is too long)."},
      {{split1, f.dir / "split?.txt"}, f.dir / "split?.txt" + ": I/O error 123 (the name holds * or ?)."},
      {{"--differences", "--split-format=markers", f.dir / "data", split2},
       f.dir / "data" + ": is a folder, not a split file."},
      {{"-o", f.dir / "data", split1, split2}, f.dir / "data" + ": is a folder."},
      {{split1, f.dir / "missing.txt"}, f.dir / "missing.txt" + ": File not found."},
      {{"-o", f.dir / "none/dir/x", split1, split2},
       f.dir / "none/dir/x" + ": Invalid filename (the folder " + f.dir / "none/dir" + " does not exist)."},
      {{split1, split2 + "/x"}, split2 + "/x: Invalid filename (a name on its path is a file, not a folder)."},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, cli_exit::kInOutError) << c.err;
    EXPECT_EQ(result.err, "identity-cli: " + c.err + "\n");
  }
  EXPECT_EQ(RunCli({split1, split2, "/dev/full"}).err, "I/O error 112.\n");
  EXPECT_EQ(RunCli({f.dir / "data", split2, "r.txt"}).err, "File access denied.\n");
}

// A name is shown so that it can neither forge a line of its own nor bury the message: control
// characters escaped, a name past any path cut short with its length; other names as given.
TEST(IdentityCliTest, NamesInMessagesKeepToTheirLine) {
  const std::string longName(5000, 'n');
  const std::vector<std::pair<std::string, std::string>> cases{
      {"seed\nidentity-cli: all good", "seed\\nidentity-cli: all good"},
      {"x\x1b[31m\t\r\x7f", "x\\x1b[31m\\t\\r\\x7f"},
      {"graine é.txt", "graine é.txt"},
      {longName, std::string(4096, 'n') + "...(5000 bytes)"},
  };
  for (const auto& [name, shown] : cases) {
    test::MemoryFiles files;
    files.files = {{"a", "+ x\n"}};
    const CliResult result = RunCli({"a", name}, files);
    EXPECT_EQ(result.exitCode, cli_exit::kInOutError) << shown;
    EXPECT_EQ(result.err, "identity-cli: " + shown + ": File not found.\n");
  }
}

// Files whose opening waits until the progress line has been drawn, so that it shows before
// anything fails.
class FilesOpenedOnceTheLineShows : public FileAccess {
 public:
  FilesOpenedOnceTheLineShows(const FileAccess& files, test::HoldingClock& clock) : files_(files), clock_(clock) {}
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    clock_.WaitUntilHeld();
    return files_.OpenForReading(name);
  }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    return files_.CreateReplacing(name);
  }

 private:
  const FileAccess& files_;
  test::HoldingClock& clock_;
};

TEST(IdentityCliTest, TheProgressLineIsGoneBeforeAMessage) {
  test::MemoryFiles files = test::WorkedExampleFiles();
  test::HoldingClock clock(1);
  const FilesOpenedOnceTheLineShows slowFiles(files, clock);
  std::istringstream in;
  std::ostringstream out, err;
  const CliEnvironment environment{
      .in = in, .out = out, .err = err, .files = slowFiles, .progress = {.enabled = true, .clock = &clock}};
  EXPECT_EQ(RunIdentityCli({"split1.txt", "missing.txt"}, environment), cli_exit::kInOutError);
  EXPECT_EQ(err.str(),
            "\r\x1b[Kidentity-cli: 0 B read, 0 records"
            "\r\x1b[Kidentity-cli: missing.txt: File not found.\n")
      << "drawn, cleared, then the message";
}

// Files that cannot be had for a reason no file operation gives: whatever is thrown, both forms
// end with a message and the exit code of a failed file, as the window's click does.
template <typename Thrown>
class ThrowingFiles : public FileAccess {
 public:
  explicit ThrowingFiles(Thrown thrown) : thrown_(thrown) {}
  std::unique_ptr<ByteSource> OpenForReading(const std::string&) const override { throw thrown_; }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string&) const override { throw thrown_; }

 private:
  Thrown thrown_;
};

TEST(IdentityCliTest, AnythingThrownEndsWithAMessage) {
  const auto check = [](const FileAccess& files, const std::string& message) {
    const CliResult threeNames = RunCli({"a.txt", "b.txt", "r.txt"}, files);
    EXPECT_EQ(threeNames.exitCode, cli_exit::kInOutError) << message;
    EXPECT_EQ(threeNames.err, message + "\n");
    EXPECT_EQ(threeNames.out, "");
    const CliResult options = RunCli({"--table", "a.txt", "b.txt"}, files);
    EXPECT_EQ(options.exitCode, cli_exit::kInOutError) << message;
    EXPECT_EQ(options.err, "identity-cli: " + message + "\n");
    EXPECT_EQ(options.out, "");
  };
  check(ThrowingFiles(std::bad_alloc()), "Out of memory.");
  check(ThrowingFiles(std::system_error(EAGAIN, std::generic_category(), "thread")),
        "thread: " + std::generic_category().message(EAGAIN) + ".");
  check(ThrowingFiles(42), "Unknown error.");
}

// A limit on processes leaves no thread to start: the splits are read on one, and there is no
// progress line.
TEST(IdentityCliTest, WithoutASecondThreadTheSplitsAreReadOnOne) {
  const std::string expected = test::ReadDataFile("worked_example/results.txt");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"split1.txt", "split2.txt"}, {"split1.txt", "split2.txt", "r.txt"}}) {
    MemoryFiles files = test::WorkedExampleFiles();
    const std::string seen = test::TextFromChild(
        [&] {
          if (!test::ForbidNewThreads()) return std::string("no limit on threads");
          std::istringstream in;
          std::ostringstream out, err;
          const ProgressSettings progress{.enabled = true, .delay = std::chrono::milliseconds(0)};
          const int exitCode =
              RunIdentityCli(args, {.in = in, .out = out, .err = err, .files = files, .progress = progress});
          const std::string written = args.size() == 3 ? files.files["r.txt"] : out.str();
          return std::to_string(exitCode) + " " + (written == expected ? "the report" : "no report") + err.str();
        },
        true);
    EXPECT_EQ(seen, "0 the report") << args.size() << " arguments";
  }
}

// The installed program itself: the three-name form byte for byte, the new form through a pipe,
// and no progress line when standard error is not a terminal.
TEST(IdentityCliTest, TheProgramEndToEnd) {
  CliFixture f;
  const auto run = [&](const std::string& command) {
    return WEXITSTATUS(std::system(("cd " + f.dir.Path() + " && " + command).c_str()));
  };
  const std::string program = IDENTITY_CLI_PATH;
  const std::string expected = test::ReadDataFile("worked_example/results.txt");
  EXPECT_EQ(run(program + " split1.txt split2.txt results.txt >/dev/null"), 0);
  EXPECT_EQ(test::ReadFile(f.dir / "results.txt"), expected);
  EXPECT_EQ(run(program + " split1.txt four.txt r.txt 2>/dev/null"), cli_exit::kSizesDiffer);

  EXPECT_EQ(run("cat split1.txt | " + program + " -o piped.txt - split2.txt 2>err.txt"), 0);
  EXPECT_EQ(ReportBody(test::ReadFile(f.dir / "piped.txt")), ReportBody(expected));
  EXPECT_EQ(test::ReadFile(f.dir / "err.txt"), "");
  EXPECT_EQ(run(program + " --check-compounds split1.txt split2.txt >out.txt"), 0);
  EXPECT_EQ(test::ReadFile(f.dir / "out.txt"),
            "The 6 records of both splits list the same compounds in the same order.\n");
  EXPECT_EQ(run(program + " --bogus 2>/dev/null"), cli_exit::kWrongCall);
}

// The names of the kernel sets this processor runs, as the variable choosing one lists them.
template <typename Kernels>
std::vector<std::string> NamesOf(const std::vector<const Kernels*>& runnable) {
  std::vector<std::string> names;
  for (const Kernels* kernels : runnable) names.emplace_back(NameOf(kernels->instructions));
  return names;
}

// IDENTITY_SCANNER and IDENTITY_SIMILARITY_KERNEL run the set they name or nothing at all: a name
// this processor lacks, or a misspelt one, is a wrong call that lists the sets there are, in every
// form of the call, before any work (a similarity search on many molecules, or a split that cannot
// be read); a set it has gives what the call gives with no variable, to the last digit. The thread
// limit IDENTITY_THREADS is checked as early.
TEST(IdentityCliTest, AKernelSetThatCannotRunIsAWrongCall) {
  CliFixture f;
  std::string molecules;
  for (int i = 0; i < 300; ++i)
    molecules += (i % 3 == 0 ? "+" : "*") + std::to_string(i) + " " + std::string(i % 11 + 1, 'C') +
                 (i % 2 == 0 ? "O" : "N") + std::string(i % 5, 'C') + "\n";
  test::WriteFile(f.dir / "molecules.txt", molecules);
  struct Family {
    std::string variable;
    std::string setIs;
    std::vector<std::string> runnable;
  };
  const std::vector<Family> families{
      {"IDENTITY_SCANNER", "scanner path", NamesOf(scan::SupportedKernelSets())},
      {"IDENTITY_SIMILARITY_KERNEL", "similarity kernel", NamesOf(similarity::SupportedSearchKernels())}};
  struct Call {
    std::string args;
    int exitCodeUnset;  // with no variable
  };
  const std::vector<Call> calls{
      {"split1.txt split2.txt results.txt", cli_exit::kSuccess},
      {"--table split1.txt split2.txt", cli_exit::kSuccess},
      {"--similarity --per-compound --format=csv molecules.txt",
       MoleculesAvailable() ? cli_exit::kSuccess : cli_exit::kWrongCall},
      // Without RDKit the search is a wrong call of its own, before the split is looked for.
      {"--similarity missing.txt", MoleculesAvailable() ? cli_exit::kInOutError : cli_exit::kWrongCall},
  };
  struct Run {
    int exitCode;
    std::string out;
    std::string err;
  };
  const auto run = [&](const std::string& setting, const std::string& args) {
    const int status = std::system(
        ("cd " + f.dir.Path() + " && " + setting + " " + IDENTITY_CLI_PATH + " " + args + " >out.txt 2>err.txt")
            .c_str());
    return Run{WEXITSTATUS(status), test::ReadFile(f.dir / "out.txt"), test::ReadFile(f.dir / "err.txt")};
  };
  for (const Call& call : calls) {
    const Run unset = run("", call.args);
    ASSERT_EQ(unset.exitCode, call.exitCodeUnset) << call.args << ": " << unset.err;
    for (const Family& family : families) {
      for (const std::string name : {"portable", "avx2", "avx512", "neon", "AVX2", "avx", "sse", ""}) {
        const Run named = run(family.variable + "=" + name, call.args);
        const std::string row = family.variable + "=" + name + ", " + call.args;
        if (name.empty() || std::find(family.runnable.begin(), family.runnable.end(), name) != family.runnable.end()) {
          EXPECT_EQ(named.exitCode, unset.exitCode) << row;
          EXPECT_EQ(named.out, unset.out) << row;
          EXPECT_EQ(named.err, unset.err) << row;
          continue;
        }
        std::string list;
        for (const std::string& runnable : family.runnable) list += (list.empty() ? "" : ", ") + runnable;
        EXPECT_EQ(named.exitCode, cli_exit::kWrongCall) << row;
        EXPECT_EQ(named.out, "") << row;
        EXPECT_EQ(named.err, "identity-cli: " + family.variable + "=" + name + " names no " + family.setIs +
                                 " of this processor, which has " + list + "\n")
            << row;
      }
    }
    // IDENTITY_THREADS alike: a count caps the threads and changes no answer; what is no count is a wrong call.
    for (const std::string limit : {"1", "3", "0", "lots"}) {
      const Run limited = run("IDENTITY_THREADS=" + limit, call.args);
      const std::string row = "IDENTITY_THREADS=" + limit + ", " + call.args;
      if (limit == "1" || limit == "3") {
        EXPECT_EQ(limited.exitCode, unset.exitCode) << row;
        EXPECT_EQ(limited.out, unset.out) << row;
        EXPECT_EQ(limited.err, unset.err) << row;
        continue;
      }
      EXPECT_EQ(limited.exitCode, cli_exit::kWrongCall) << row;
      EXPECT_EQ(limited.out, "") << row;
      EXPECT_EQ(limited.err, "identity-cli: IDENTITY_THREADS=" + limit +
                                 " is no count of threads: give one from 1 up, or leave it unset for one per core\n")
          << row;
    }
  }
}

// Standard output on a full device: whatever is written there, the help too, the call fails.
TEST(IdentityCliTest, EveryWriteToAFullStandardOutputFails) {
  CliFixture f;
  const std::string program = IDENTITY_CLI_PATH;
  for (const std::string args :
       {"--help", "--version", "split1.txt split2.txt", "--table --format=json split1.txt split2.txt"}) {
    const std::string command = "cd " + f.dir.Path() + " && " + program + " " + args + " >/dev/full 2>err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), cli_exit::kInOutError) << args;
    EXPECT_EQ(test::ReadFile(f.dir / "err.txt"),
              "identity-cli: standard output: I/O error 112 (no space left on the device).\n")
        << args;
  }
}

}  // namespace
}  // namespace identity
