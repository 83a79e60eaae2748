// Huge splits for the programs themselves, identity-cli and the window's run as a process: a split
// of 10^7 records and a single line of 100 MB give their figures quickly and in bounded memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tests/support/program_runs.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::TempDir;

// Whatever the size of the splits: the window's run keeps one byte per record, identity-cli
// nothing that grows. What either takes beyond its own run on a split of one record stays far
// below the 40 MB of the records' file and the 100 MB line that holding them would take,
// sanitizers included. A program's own size is not what is bounded: a Debug build with the
// sanitizers and RDKit starts near 90 MB.
constexpr long kGrowthBoundKb = 32 * 1024;

struct ProcessResult {
  int exitCode = -1;
  long peakMemoryKb = 0;
  double seconds = 0;
};

// The program's own peak, measured by peak-memory, which it is forked from.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& peakFile) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(PEAK_MEMORY_PATH), const_cast<char*>(peakFile.c_str()),
                            const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(PEAK_MEMORY_PATH, argv.data());
    _exit(127);
  }
  ProcessResult result;
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.peakMemoryKb = std::stol("0" + test::ReadFile(peakFile));
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

struct HugeProgram {
  const char* name;
  const char* path;
};

void PrintTo(const HugeProgram& program, std::ostream* out) { *out << program.name; }

class HugeInputTest : public ::testing::TestWithParam<HugeProgram> {
 public:
  static void SetUpTestSuite() {
    dir = new TempDir;
    // 10^7 records of 4 bytes, the markers + - # * x in turn: 40 MB.
    std::ofstream records(*dir / "records.txt", std::ios::binary);
    std::string block;
    for (int i = 0; i < 1000; ++i) block += "+ a\n- a\n# a\n* a\nx a\n";
    for (int i = 0; i < 2000; ++i) records << block;
    std::ofstream(*dir / "one.txt", std::ios::binary) << "+ a\n";
    // One line of 100 MB with no line end: one record.
    std::ofstream line(*dir / "line.txt", std::ios::binary);
    const std::string piece(1 << 20, 'L');
    line << '+';
    for (int i = 0; i < 100; ++i) line << piece;
  }
  static void TearDownTestSuite() { delete dir; }

  static TempDir* dir;

  void ExpectReport(const std::string& split, const std::string& markers) {
    const std::string name = *dir / split;
    const std::string one = *dir / "one.txt";
    const ProcessResult start = RunProgram(GetParam().path, {one, one, *dir / "one-results.txt"}, *dir / "peak.txt");
    ASSERT_EQ(start.exitCode, 0);
    const ProcessResult run = RunProgram(GetParam().path, {name, name, *dir / "results.txt"}, *dir / "peak.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.peakMemoryKb - start.peakMemoryKb, kGrowthBoundKb);
    EXPECT_EQ(test::ReadFile(*dir / "results.txt"), test::ReportOfMarkers(markers, markers, name, name));
    std::printf("%s on %s: %.2f s, %ld KB at most (%ld KB on one record)\n", GetParam().name, split.c_str(),
                run.seconds, run.peakMemoryKb, start.peakMemoryKb);
  }
};

TempDir* HugeInputTest::dir = nullptr;

TEST_P(HugeInputTest, TenMillionRecords) {
  std::string markers;
  markers.reserve(10'000'000);
  for (int i = 0; i < 2'000'000; ++i) markers += "+-#*x";
  ExpectReport("records.txt", markers);
}

TEST_P(HugeInputTest, OneLineOf100Megabytes) { ExpectReport("line.txt", "+"); }

INSTANTIATE_TEST_SUITE_P(Programs, HugeInputTest,
                         ::testing::Values(HugeProgram{"WindowRun", WINDOW_RUN_PATH},
                                           HugeProgram{"Cli", IDENTITY_CLI_PATH}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
