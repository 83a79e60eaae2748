#include "progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "cli_runner.h"

namespace identity {
namespace {

using namespace std::chrono_literals;

TEST(ProgressTextTest, BytesOfTheTotalAndRecords) {
  struct Case {
    std::uint64_t read, total;
    bool known;
    std::uint64_t records;
    std::string text;
  };
  const std::vector<Case> cases{
      {0, 0, true, 0, "0 B read, 0 records"},
      {999, 4000, true, 12, "999 B of 4.0 kB read (24%), 12 records"},
      {1'500'000'000, 4'000'000'000, true, 7, "1.5 GB of 4.0 GB read (37%), 7 records"},
      {2'345'000, 4'000'000'000, false, 123456789, "2.3 MB read, 123456789 records"},  // a pipe among the inputs
  };
  for (const Case& c : cases) {
    ProgressCounters counters;
    counters.bytesRead = c.read;
    counters.totalBytes = c.total;
    counters.totalKnown = c.known;
    counters.records = c.records;
    EXPECT_EQ(ProgressText(counters), c.text);
  }
}

TEST(ProgressLineTest, ShowsOnlyWhenEnabledAndOnlyAfterItsDelay) {
  ProgressCounters counters;
  counters.records = 5;
  std::ostringstream disabled, early, shown;
  {
    const ProgressLine line(disabled, {.enabled = false, .delay = 0ms, .interval = 1ms}, counters);
    std::this_thread::sleep_for(20ms);
  }
  {
    const ProgressLine line(early, {.enabled = true, .delay = 60s, .interval = 1ms}, counters);
  }
  {
    const ProgressLine line(shown, {.enabled = true, .delay = 0ms, .interval = 1ms}, counters);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(disabled.str(), "");
  EXPECT_EQ(early.str(), "") << "work that ends before the delay shows nothing";
  const std::string line = "\r\x1b[Kidentity-cli: 0 B read, 5 records";
  EXPECT_EQ(shown.str().rfind(line, 0), 0u);
  EXPECT_EQ(shown.str().substr(shown.str().size() - 4), "\r\x1b[K") << "the line is cleared at the end";
}

// Files whose reads take a while, so that the progress line has shown before anything fails.
class SlowFiles : public FileAccess {
 public:
  explicit SlowFiles(const FileAccess& files) : files_(files) {}
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    std::this_thread::sleep_for(30ms);
    return files_.OpenForReading(name);
  }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    return files_.CreateReplacing(name);
  }

 private:
  const FileAccess& files_;
};

TEST(ProgressLineTest, TheLineIsGoneBeforeAMessage) {
  test::MemoryFiles files = test::WorkedExampleFiles();
  const SlowFiles slowFiles(files);
  std::istringstream in;
  std::ostringstream out, err;
  const CliEnvironment environment{.in = in,
                                   .out = out,
                                   .err = err,
                                   .files = slowFiles,
                                   .progress = {.enabled = true, .delay = 0ms, .interval = 1ms}};
  EXPECT_EQ(RunIdentityCli({"split1.txt", "missing.txt"}, environment), cli_exit::kInOutError);
  const std::string shown = "\r\x1b[Kidentity-cli: ";
  const std::string end = "\r\x1b[Kidentity-cli: missing.txt: File not found.\n";
  EXPECT_EQ(err.str().rfind(shown, 0), 0u);
  ASSERT_GT(err.str().size(), end.size());
  EXPECT_EQ(err.str().substr(err.str().size() - end.size()), end) << "cleared, then the message";
}

}  // namespace
}  // namespace identity
