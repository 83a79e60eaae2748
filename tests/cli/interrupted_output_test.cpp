// identity-cli as a process, interrupted while it writes its output: the temporary file beside the
// output goes, the file the output was to replace stays as it was, and the exit status names the
// signal. The child is stopped once its temporary file holds data, so that the signal lands in the
// write however fast the disk.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::TempDir;

// 10^6 records that all differ: an output of about 20 MB, written in one piece at the end.
constexpr int kRecords = 1'000'000;
constexpr int kAttempts = 5;  // a child that was done before it could be stopped is run again
constexpr const char* kOldOutput = "the old output\n";

std::optional<std::string> TemporaryIn(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir))
    if (std::strncmp(entry->d_name, ".identity-", 10) == 0) found = folder + "/" + entry->d_name;
  ::closedir(dir);
  return found;
}

bool HoldsData(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && info.st_size > 0;
}

pid_t StartCli(const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(IDENTITY_CLI_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Whatever the test was started with, the child meets the signals' default actions.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(IDENTITY_CLI_PATH, argv.data());
    ::_exit(127);
  }
  return child;
}

struct SignalRow {
  const char* name;
  int signal;
};

void PrintTo(const SignalRow& row, std::ostream* out) { *out << row.name; }

class InterruptedOutputTest : public ::testing::TestWithParam<SignalRow> {
 public:
  static void SetUpTestSuite() {
    dir = new TempDir;
    std::string first;
    std::string second;
    for (int i = 0; i < kRecords; ++i) {
      first += "+ a\n";
      second += "- a\n";
    }
    test::WriteFile(*dir / "first.txt", first);
    test::WriteFile(*dir / "second.txt", second);
  }
  static void TearDownTestSuite() { delete dir; }

  static TempDir* dir;
};

TempDir* InterruptedOutputTest::dir = nullptr;

TEST_P(InterruptedOutputTest, RemovesTheTemporaryFileAndEndsByTheSignal) {
  const std::string folder = *dir / GetParam().name;
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  test::WriteFile(folder + "/differences.txt", kOldOutput);
  bool interrupted = false;
  for (int attempt = 0; attempt < kAttempts && !interrupted; ++attempt) {
    const pid_t child =
        StartCli({"--differences", "-o", folder + "/differences.txt", *dir / "first.txt", *dir / "second.txt"});
    ASSERT_GT(child, 0);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
      const std::optional<std::string> temporary = TemporaryIn(folder);
      if (!temporary || !HoldsData(*temporary)) continue;
      ::kill(child, SIGSTOP);
      ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
      // Stopped after the rename, the child is let go and the attempt made again.
      interrupted = WIFSTOPPED(status) && test::FileExists(*temporary);
      if (interrupted) ::kill(child, GetParam().signal);
      ::kill(child, SIGCONT);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      break;
    }
    if (!interrupted) {
      test::WriteFile(folder + "/differences.txt", kOldOutput);
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  }
  ASSERT_TRUE(interrupted) << "the child finished its output before it could be stopped, " << kAttempts << " times";
  EXPECT_EQ(test::ListFolder(folder), "differences.txt\n") << "no temporary file left";
  EXPECT_EQ(test::ReadFile(folder + "/differences.txt"), kOldOutput);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedOutputTest,
                         ::testing::Values(SignalRow{"Interrupt", SIGINT}, SignalRow{"Terminate", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
