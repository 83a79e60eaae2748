#include "core/report/identity_run.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/files/posix/local_files.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"

namespace identity {
namespace {

using test::MemoryFiles;

const std::string kThreeRecords = "+1 a\r\n-2 b\r\n#3 c\r\n";
const std::string kFourRecords = "+1 a\r\n-2 b\r\n#3 c\r\n*4 d\r\n";
const std::string kOldResults = "old results";
const std::string kSuccessLine = "Results you can find in file r.txt";

struct Run {
  const char* name;
  std::function<RunOutcome(const RunNames&, const FileAccess&)> run;
  RunOutcome operator()(const RunNames& names, const FileAccess& files) const { return run(names, files); }
};

void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }

// Every case holds for the window's run (split 1 read whole first) and the streaming one.
class IdentityRunTest : public ::testing::TestWithParam<Run> {
 public:
  // Files s1.txt, s2.txt (three records each, with different keys) and an existing r.txt.
  MemoryFiles files;
  RunNames names{"s1.txt", "s2.txt", "r.txt"};

  IdentityRunTest() {
    files.files = {{"s1.txt", kThreeRecords}, {"s2.txt", "*1 a\r\n*2 b\r\n*3 c\r\n"}, {"r.txt", kOldResults}};
  }

  // Runs and returns the code of the error, 0 when there was none.
  int RunCode() {
    return test::ErrorCodeOf([this] { outcome = GetParam()(names, files); });
  }

  RunOutcome outcome;
};

TEST_P(IdentityRunTest, SuccessWritesTheReportAndTellsWhere) {
  ASSERT_EQ(RunCode(), 0);
  ASSERT_TRUE(std::holds_alternative<ReportWritten>(outcome));
  EXPECT_EQ(std::get<ReportWritten>(outcome).resultLine, kSuccessLine);
  EXPECT_EQ(files.files["r.txt"].substr(0, 42), "First split is taken from file  s1.txt\r\nSe");
}

TEST_P(IdentityRunTest, EachFailingStepRaisesItsErrorAndKeepsTheResultsFile) {
  struct FailureRow {
    const char* name;
    std::function<void(IdentityRunTest&)> arrange;
    int code;
  };
  const std::vector<FailureRow> rows{
      {"OpeningSplit1", [](IdentityRunTest& t) { t.names.split1 = "missing.txt"; }, io_code::kFileNotFound},
      {"EmptySplit1Name", [](IdentityRunTest& t) { t.names.split1 = ""; }, io_code::kNoStandardInput},
      {"ReadingSplit1", [](IdentityRunTest& t) { t.files.readFailures["s1.txt"] = 1005; }, 1005},
      {"OpeningSplit2", [](IdentityRunTest& t) { t.names.split2 = "missing.txt"; }, io_code::kFileNotFound},
      {"ReadingSplit2", [](IdentityRunTest& t) { t.files.readFailures["s2.txt"] = 1006; }, 1006},
      // Split 1 is read to its end before anything of split 2 counts.
      {"ReadingSplit1AndOpeningSplit2",
       [](IdentityRunTest& t) {
         t.files.readFailures["s1.txt"] = 1005;
         t.names.split2 = "missing.txt";
       },
       1005},
      {"ReadingBothSplits",
       [](IdentityRunTest& t) {
         t.files.readFailures["s1.txt"] = 1005;
         t.files.readFailures["s2.txt"] = 1006;
       },
       1005},
      {"CreatingTheResults", [](IdentityRunTest& t) { t.names.results = ""; }, io_code::kNoStandardOutput},
      {"WritingTheResults", [](IdentityRunTest& t) { t.files.writeCapacity["r.txt"] = 200; }, io_code::kDeviceFull},
  };
  for (const FailureRow& row : rows) {
    files = MemoryFiles{};
    files.files = {{"s1.txt", kThreeRecords}, {"s2.txt", kThreeRecords}, {"r.txt", kOldResults}};
    names = {"s1.txt", "s2.txt", "r.txt"};
    row.arrange(*this);
    EXPECT_EQ(RunCode(), row.code) << row.name;
    EXPECT_EQ(files.files["r.txt"], kOldResults) << row.name;
  }
}

TEST_P(IdentityRunTest, Split2IsNotOpenedWhenSplit1CannotBe) {
  names.split1 = "missing.txt";
  RunCode();
  EXPECT_EQ(files.opened, std::vector<std::string>{"missing.txt"});
}

TEST_P(IdentityRunTest, DifferentSizesGiveBothFullCountsAndWriteNothing) {
  struct SizeCase {
    std::string first, second;
    std::int64_t firstCount, secondCount;
  };
  std::string many;
  for (int i = 0; i < 40000; ++i) many += "+" + std::to_string(i) + " CCO\r\n";
  const std::vector<SizeCase> cases{
      {kThreeRecords, kFourRecords, 3, 4},
      {kThreeRecords, kThreeRecords + "\r\n", 3, 4},  // one more empty line makes one more record
      {kFourRecords, "", 4, 1},
      {kThreeRecords, many, 3, 40000},
      {many, kThreeRecords, 40000, 3},
  };
  for (const SizeCase& c : cases) {
    files.files = {{"s1.txt", c.first}, {"s2.txt", c.second}, {"r.txt", kOldResults}};
    files.opened.clear();
    ASSERT_EQ(RunCode(), 0);
    ASSERT_TRUE(std::holds_alternative<SizesDiffer>(outcome));
    EXPECT_EQ(std::get<SizesDiffer>(outcome).firstCount, c.firstCount);
    EXPECT_EQ(std::get<SizesDiffer>(outcome).secondCount, c.secondCount);
    EXPECT_EQ(files.files["r.txt"], kOldResults);
    EXPECT_EQ(files.opened.size(), 2u) << "the results file is never opened";
  }
}

TEST_P(IdentityRunTest, OneFileForBothSplitsAndForTheResults) {
  names = {"s1.txt", "s1.txt", "s1.txt"};
  ASSERT_EQ(RunCode(), 0);
  EXPECT_EQ(files.files["s1.txt"].substr(0, 5), "First");
  EXPECT_EQ(std::get<ReportWritten>(outcome).resultLine, "Results you can find in file s1.txt");
}

TEST_P(IdentityRunTest, TheResultLineEchoesTheNameAsTyped) {
  names.results = " r .txt ";
  ASSERT_EQ(RunCode(), 0);
  EXPECT_EQ(std::get<ReportWritten>(outcome).resultLine, "Results you can find in file  r .txt ");
}

// The same run on real files: the worked example, and the initial "***" names.
TEST_P(IdentityRunTest, RealFilesWorkedExampleAndTheInitialNames) {
  test::TempDir dir;
  test::CopyWorkedExampleSplits(dir);
  test::WriteFile(dir / "results.txt", std::string(5000, 'o'));  // a longer earlier report leaves no tail
  const test::ScopedWorkingDirectory inDir(dir.Path());
  EXPECT_EQ(test::ErrorCodeOf([&] { GetParam()({"***", "***", "***"}, LocalFiles()); }), io_code::kInvalidName);
  const RunOutcome real = GetParam()({"split1.txt", "split2.txt", "results.txt"}, LocalFiles());
  EXPECT_EQ(test::ReadFile(dir / "results.txt"), test::ReadDataFile("worked_example/results.txt"));
  EXPECT_TRUE(std::holds_alternative<ReportWritten>(real));
}

INSTANTIATE_TEST_SUITE_P(Runs, IdentityRunTest,
                         ::testing::Values(Run{"Window", RunIdentity}, Run{"Streaming", RunIdentityStreaming}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SizeMessageTest, NamesBothCounts) {
  EXPECT_EQ(SizeMessage(3, 4), "Sizes of lists are different: First contains 3 lines, Second contains 4 lines");
  EXPECT_EQ(SizeMessage(4'000'000'000, 1),
            "Sizes of lists are different: First contains 4000000000 lines, Second "
            "contains 1 lines");
}

}  // namespace
}  // namespace identity
