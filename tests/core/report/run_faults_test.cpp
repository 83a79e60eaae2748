// Faults injected into whole runs on real files, for the window's Start command and identity-cli:
// each run ends with its message, and afterwards every file on disk is as it should be, byte for
// byte, with no temporary file left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "core/files/in_out_error.h"
#include "core/files/posix/local_files.h"
#include "core/report/identity_run.h"
#include "tests/support/fault_files.h"
#include "tests/support/program_runs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace identity {
namespace {

using test::FolderContents;
using test::Program;
using test::TempDir;
using When = test::MeddlingWrites::When;

const std::string kOldReport = "the report of an earlier run\r\n";

// The report of the worked example's splits under the names given.
std::string WorkedExampleReport(const std::string& split1Name, const std::string& split2Name) {
  const std::string example = test::ReadDataFile("worked_example/results.txt");
  return "First split is taken from file  " + split1Name + "\r\nSecond split is taken from file " + split2Name +
         "\r\n" + example.substr(example.find("\r\n\r\n") + 2);
}

// A folder with the worked example's splits and the report of an earlier run.
class RunFaultsTest : public ::testing::TestWithParam<Program> {
 public:
  TempDir dir;
  RunNames names{dir / "split1.txt", dir / "split2.txt", dir / "results.txt"};

  RunFaultsTest() {
    test::CopyWorkedExampleSplits(dir);
    test::WriteFile(dir / "results.txt", kOldReport);
  }

  std::string Run(const FileAccess& files = LocalFiles()) const { return GetParam().run(names, files); }
  std::string ResultLine() const { return "ok: Results you can find in file " + names.results; }
};

TEST_P(RunFaultsTest, TheDiskFillsWhileTheReportIsWritten) {
  for (const std::string results : {"results.txt", "new.txt", "split1.txt"}) {
    names.results = dir / results;
    const auto before = FolderContents(dir.Path());
    const std::string seen = test::TextFromChild([this] {
      signal(SIGXFSZ, SIG_IGN);        // a write past the limit then fails with EFBIG instead of ending the process
      const rlimit limit{1000, 1000};  // less than the report
      setrlimit(RLIMIT_FSIZE, &limit);
      return Run();
    });
    EXPECT_EQ(seen, "error: I/O error 112.") << results;
    EXPECT_EQ(FolderContents(dir.Path()), before) << results;
  }
}

TEST_P(RunFaultsTest, AReadFailsInTheMiddleOfASplit) {
  for (const std::string split : {"split1.txt", "split2.txt"}) {
    const auto before = FolderContents(dir.Path());
    EXPECT_EQ(Run(test::FailingReads(LocalFiles(), dir / split, 20)), "error: I/O error 1005.") << split;
    EXPECT_EQ(FolderContents(dir.Path()), before) << split;
  }
}

TEST_P(RunFaultsTest, TooManyOpenFilesAtEachOpen) {
  struct Case {
    std::string name;
    int spare;  // descriptors left when it is opened
  };
  // The results file takes one descriptor to probe the old file and one for the new one.
  const std::vector<Case> cases{{"split1.txt", 0}, {"split2.txt", 0}, {"results.txt", 0}, {"results.txt", 1}};
  for (const Case& c : cases) {
    const auto before = FolderContents(dir.Path());
    const std::string seen = test::TextFromChild([&] {
      // The same kinds of file access on a run that fails at once, while descriptors are left.
      Run(test::DescriptorsRunOut(test::FailingReads(LocalFiles(), names.split1, 0), "", 0));
      const rlimit few{64, 64};
      setrlimit(RLIMIT_NOFILE, &few);
      return Run(test::DescriptorsRunOut(LocalFiles(), dir / c.name, c.spare));
    });
    EXPECT_EQ(seen, "error: Too many open files.") << c.name << " with " << c.spare << " spare";
    EXPECT_EQ(FolderContents(dir.Path()), before) << c.name;
  }
}

TEST_P(RunFaultsTest, AccessDenied) {
  struct Case {
    const char* name;
    std::function<void(RunFaultsTest&)> arrange;
  };
  const std::vector<Case> cases{
      {"unreadable split 1", [](RunFaultsTest& t) { chmod(t.names.split1.c_str(), 0); }},
      {"unreadable split 2", [](RunFaultsTest& t) { chmod(t.names.split2.c_str(), 0); }},
      {"read-only results file", [](RunFaultsTest& t) { chmod(t.names.results.c_str(), 0444); }},
      {"new results file in a read-only folder",
       [](RunFaultsTest& t) {
         mkdir((t.dir / "closed").c_str(), 0);
         chmod((t.dir / "closed").c_str(), 0555);
         t.names.results = t.dir / "closed/results.txt";
       }},
  };
  for (const Case& c : cases) {
    c.arrange(*this);
    const auto before = FolderContents(dir.Path());
    EXPECT_EQ(test::TextFromChild([this] { return Run(); }, true), "error: File access denied.") << c.name;
    EXPECT_EQ(FolderContents(dir.Path()), before) << c.name;
    for (const std::string& name : {names.split1, names.split2, names.results}) chmod(name.c_str(), 0644);
    names = {dir / "split1.txt", dir / "split2.txt", dir / "results.txt"};
  }
}

TEST_P(RunFaultsTest, NamesThatNameNoFile) {
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0777), 0);
  const std::string tooLongComponent = dir / std::string(300, 'n');
  std::string tooLongPath = dir.Path();
  while (tooLongPath.size() < 5000) tooLongPath += "/" + std::string(200, 'p');
  struct Case {
    std::string RunNames::*field;
    std::string name;
    std::string seen;
  };
  const std::vector<Case> cases{
      {&RunNames::split1, dir / "folder", "error: File access denied."},
      {&RunNames::split2, dir / "folder", "error: File access denied."},
      {&RunNames::results, dir / "folder", "error: File access denied."},
      {&RunNames::split1, dir / "missing/split1.txt", "error: Invalid filename."},
      {&RunNames::results, dir / "missing/results.txt", "error: Invalid filename."},
      {&RunNames::split1, dir / "split*.txt", "error: I/O error 123."},
      {&RunNames::split2, dir / "split?.txt", "error: I/O error 123."},
      {&RunNames::results, dir / "results?.txt", "error: I/O error 123."},
      {&RunNames::split1, "", "error: I/O error 6."},
      {&RunNames::results, "", "error: I/O error 105."},
      {&RunNames::split1, tooLongComponent, "error: I/O error 206."},
      {&RunNames::results, tooLongComponent, "error: I/O error 206."},
      {&RunNames::split2, tooLongPath, "error: I/O error 206."},
      {&RunNames::results, tooLongPath, "error: I/O error 206."},
  };
  for (const Case& c : cases) {
    names = {dir / "split1.txt", dir / "split2.txt", dir / "results.txt"};
    names.*c.field = c.name;
    const auto before = FolderContents(dir.Path());
    EXPECT_EQ(Run(), c.seen) << c.name.substr(0, 80);
    EXPECT_EQ(FolderContents(dir.Path()), before) << c.name.substr(0, 80);
  }
}

// File names are bytes: a name that is no UTF-8 is used and echoed exactly as given.
TEST_P(RunFaultsTest, NamesThatAreNotUtf8) {
  names.split1 = dir / "split\xff\xfe 1.txt";
  names.results = dir / "r\xe9sults.txt";
  std::filesystem::rename(dir / "split1.txt", names.split1);
  EXPECT_EQ(Run(), ResultLine());
  EXPECT_EQ(test::ReadFile(names.results), WorkedExampleReport(names.split1, names.split2));
  EXPECT_EQ(test::ReadFile(dir / "results.txt"), kOldReport);
}

TEST_P(RunFaultsTest, TheResultsFileIsRemovedOrReplacedByAFolderBeforeTheWrite) {
  const auto remove = [this] { std::filesystem::remove(names.results); };
  const auto replaceByFolder = [this] {
    std::filesystem::remove(names.results);
    std::filesystem::create_directory(names.results);
  };
  struct Case {
    const char* name;
    When when;
    std::function<void()> meddle;
    bool written;
  };
  const std::vector<Case> cases{
      {"removed before it is created", When::BeforeCreate, remove, true},
      {"removed before it is committed", When::BeforeCommit, remove, true},
      {"a folder before it is created", When::BeforeCreate, replaceByFolder, false},
      {"a folder before it is committed", When::BeforeCommit, replaceByFolder, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(names.results);
    test::WriteFile(names.results, kOldReport);
    auto expected = FolderContents(dir.Path());
    expected["results.txt"] = c.written ? WorkedExampleReport(names.split1, names.split2) : "<folder>";
    const std::string seen = Run(test::MeddlingWrites(LocalFiles(), c.when, c.meddle));
    EXPECT_EQ(seen, c.written ? ResultLine() : "error: File access denied.") << c.name;
    EXPECT_EQ(FolderContents(dir.Path()), expected) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, RunFaultsTest, ::testing::ValuesIn(test::kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
