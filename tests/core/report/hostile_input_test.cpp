// Split files no one would write on purpose, read by both programs on real files: each run ends
// with the figures the reference reader gives, or with a clear message, and never hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "core/files/posix/local_files.h"
#include "tests/support/program_runs.h"
#include "tests/support/reference_split_reader.h"
#include "tests/support/split_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace identity {
namespace {

using test::Program;
using test::TempDir;

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Bytes 0 to 255 without 26, which would end the text at once, in lines of every length.
std::string AllBytesInLines() {
  std::string text;
  for (int length = 0; length < 300; ++length)
    for (int i = 0; i < length; ++i)
      text += static_cast<char>((length + i * 7) % 256 == 26 ? 27 : (length + i * 7) % 256);
  return text;
}

struct HostileCase {
  const char* name;
  std::string split1, split2;
};

std::vector<HostileCase> HostileCases() {
  const std::string binary = RandomBytes(3 << 20, 1);
  const std::string nuls(1 << 20, '\0');
  std::string nulLines;
  for (int i = 0; i < 20000; ++i) nulLines += std::string(1, "+-\0*"[i % 4]) + std::string(i % 7, '\0') + " \0\n";
  const std::string noLineEnds = std::string(2 << 20, '+');
  std::string spacesOnly(1 << 20, ' ');
  return {
      {"BinaryAgainstItself", binary, binary},
      {"BinaryAgainstOtherBinary", binary, RandomBytes(3 << 20, 2)},
      {"EveryByteInLinesOfEveryLength", AllBytesInLines(), AllBytesInLines()},
      {"NulBytesOnly", nuls, nuls},
      {"NulBytesInRecords", nulLines, nulLines},
      {"NoLineEndsAtAll", noLineEnds, noLineEnds},
      {"NoLineEndsAgainstOrdinaryRecords", noLineEnds, test::OrdinaryRecords(1)},
      {"SpacesOnly", spacesOnly, spacesOnly},
      {"CrOnly", std::string(1 << 20, '\r'), std::string(1 << 20, '\r')},
      {"LfOnly", std::string(1 << 20, '\n'), std::string(1 << 20, '\n')},
  };
}

class HostileInputTest : public ::testing::TestWithParam<Program> {
 public:
  TempDir dir;
  RunNames names{dir / "split1.txt", dir / "split2.txt", dir / "results.txt"};
  std::string Run() const { return GetParam().run(names, LocalFiles()); }
};

TEST_P(HostileInputTest, FiguresMatchTheReference) {
  for (const HostileCase& c : HostileCases()) {
    test::WriteFile(names.split1, c.split1);
    test::WriteFile(names.split2, c.split2);
    std::filesystem::remove(names.results);
    const std::string expected = test::ExpectedSeen(c.split1, c.split2, names.results);
    ASSERT_EQ(Run(), expected) << c.name;
    if (expected.starts_with("ok: "))
      EXPECT_EQ(test::ReadFile(names.results), test::ExpectedReport(c.split1, c.split2, names.split1, names.split2))
          << c.name;
    else
      EXPECT_FALSE(test::FileExists(names.results)) << c.name;
  }
}

// A writer appends records while the run reads: every count lies between the file's first and
// last size, the second read of the window's run sees at least what the first saw, and the run ends.
TEST_P(HostileInputTest, ASplitThatGrowsWhileItIsRead) {
  constexpr int kFirstRecords = 20000;
  constexpr int kAppends = 400;
  constexpr int kRecordsPerAppend = 500;
  const std::string record = "+1 CCO\n";
  std::string initial;
  for (int i = 0; i < kFirstRecords; ++i) initial += record;
  test::WriteFile(names.split1, initial);
  names.split2 = names.split1;

  std::atomic<bool> started = false;
  std::thread writer([&] {
    const int fd = open(names.split1.c_str(), O_WRONLY | O_APPEND);
    std::string piece;
    for (int i = 0; i < kRecordsPerAppend; ++i) piece += record;
    for (int i = 0; i < kAppends; ++i) {
      started = true;
      if (write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) break;
    }
    close(fd);
  });
  while (!started) std::this_thread::yield();
  const std::string seen = Run();
  writer.join();

  const std::int64_t lastRecords = kFirstRecords + kAppends * kRecordsPerAppend;
  if (seen.starts_with("ok: ")) return;  // both reads saw the same size
  std::int64_t first = 0, second = 0;
  ASSERT_EQ(
      std::sscanf(seen.c_str(),
                  "sizes differ: Sizes of lists are different: First contains %ld lines, Second contains %ld lines",
                  &first, &second),
      2)
      << seen;
  EXPECT_GE(first, kFirstRecords);
  EXPECT_LE(second, lastRecords);
  if (std::string(GetParam().name) == "Window") {
    EXPECT_LE(first, second);
  }
}

// Writes `text` into the named pipe `name` once `delay` has passed, as a program started late
// would; the open waits for the reader.
std::thread LateWriter(const std::string& name, const std::string& text, std::chrono::milliseconds delay) {
  return std::thread([=] {
    std::this_thread::sleep_for(delay);
    const int fd = open(name.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t written = write(fd, text.data() + done, text.size() - done);
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    close(fd);
  });
}

// Named pipes are read to the end of what their writers send, however late a writer opens: a
// writer that has not come yet is waited for, never taken for an empty text.
TEST_P(HostileInputTest, SplitsThatAreNamedPipesWithLateWriters) {
  const std::string split1 = test::OrdinaryRecords(20000);  // more than a pipe holds at once
  const std::string split2 = "x CCO\n" + test::OrdinaryRecords(19999, "\n");
  ASSERT_EQ(mkfifo(names.split1.c_str(), 0666), 0);
  ASSERT_EQ(mkfifo(names.split2.c_str(), 0666), 0);
  const std::string seen = test::TextFromChild([&] {
    alarm(20);  // a hang ends the child, and the test fails
    std::thread first = LateWriter(names.split1, split1, std::chrono::milliseconds(300));
    std::thread second = LateWriter(names.split2, split2, std::chrono::milliseconds(600));
    const std::string result = Run();
    first.join();
    second.join();
    return result;
  });
  EXPECT_EQ(seen, test::ExpectedSeen(split1, split2, names.results));
  EXPECT_EQ(test::ReadFile(names.results), test::ExpectedReport(split1, split2, names.split1, names.split2));
}

// A late writer that sends nothing makes an empty text, one record; a pipe that still holds what
// a finished writer sent is read to its end without waiting for another.
TEST_P(HostileInputTest, NamedPipesWhoseWritersHaveFinished) {
  const std::string split = test::OrdinaryRecords(300);
  ASSERT_EQ(mkfifo(names.split1.c_str(), 0666), 0);
  test::WriteFile(names.split2, test::OrdinaryRecords(1));
  const std::string silent = test::TextFromChild([&] {
    alarm(20);
    std::thread writer = LateWriter(names.split1, "", std::chrono::milliseconds(300));
    const std::string result = Run();
    writer.join();
    return result;
  });
  EXPECT_EQ(silent, test::ExpectedSeen("", test::OrdinaryRecords(1), names.results));

  test::WriteFile(names.split2, split);
  const int keeper = open(names.split1.c_str(), O_RDONLY | O_NONBLOCK);  // keeps the written bytes in the pipe
  const int writer = open(names.split1.c_str(), O_WRONLY);
  ASSERT_EQ(write(writer, split.data(), split.size()), static_cast<ssize_t>(split.size()));
  close(writer);
  const std::string written = test::TextFromChild([this] {
    alarm(20);
    return Run();
  });
  close(keeper);
  EXPECT_EQ(written, test::ExpectedSeen(split, split, names.results));
  EXPECT_EQ(test::ReadFile(names.results), test::ExpectedReport(split, split, names.split1, names.split2));
}

// The results file named as a pipe that no program reads fails at once instead of hanging.
TEST_P(HostileInputTest, AResultsFileThatIsANamedPipe) {
  test::CopyWorkedExampleSplits(dir);
  ASSERT_EQ(mkfifo(names.results.c_str(), 0666), 0);
  const std::string seen = test::TextFromChild([this] {
    alarm(20);
    return Run();
  });
  EXPECT_TRUE(seen.starts_with("error: I/O error ")) << seen;
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileInputTest, ::testing::ValuesIn(test::kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
