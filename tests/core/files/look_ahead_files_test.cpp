#include "core/files/look_ahead_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "core/files/head_first_source.h"
#include "core/files/posix/local_files.h"
#include "core/files/posix/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

// More than the head, so that the rest of the file comes after it.
std::string LongText() {
  std::string text;
  for (int line = 0; text.size() <= 2 * LookAheadFiles::kHeadSize; ++line)
    text += "+" + std::to_string(line) + " CCO\n";
  return text;
}

std::string ReadAll(ByteSource& source) {
  std::string all;
  for (std::string piece = ReadHead(source, 4096); !piece.empty(); piece = ReadHead(source, 4096)) all += piece;
  return all;
}

// A pipe's bytes once read are gone: the head looked at comes again first, then the rest, and
// nothing is read twice or lost.
TEST(LookAheadFilesTest, APipeLookedAtIsReadWholeFromItsFirstByte) {
  const std::string text = LongText();
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const UniqueFd readEnd(ends[0]);
  std::thread writer([&text, out = ends[1]] {
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t got = write(out, text.data() + written, text.size() - written);
      if (got <= 0) break;
      written += static_cast<std::size_t>(got);
    }
    close(out);
  });
  const std::string name = "/dev/fd/" + std::to_string(readEnd.Get());
  const LookAheadFiles files(LocalFiles());
  const FileHead head = files.Head(name);
  EXPECT_EQ(head.bytes, text.substr(0, LookAheadFiles::kHeadSize));
  EXPECT_FALSE(head.whole);
  EXPECT_EQ(files.Head(name).bytes, head.bytes) << "looked at again, the same bytes";
  const auto source = files.OpenForReading(name);
  EXPECT_EQ(ReadAll(*source), text);
  writer.join();
}

// A regular file is closed after the look and opened afresh: a run of many splits holds none of
// them open before it reads it.
TEST(LookAheadFilesTest, ARegularFileIsOpenedAfreshAfterTheLook) {
  test::TempDir dir;
  const std::string name = dir / "split.txt";
  std::ofstream(name, std::ios::binary) << "+1 CCO\n";
  const LookAheadFiles files(LocalFiles());
  const FileHead head = files.Head(name);
  EXPECT_EQ(head.bytes, "+1 CCO\n");
  EXPECT_TRUE(head.whole);
  std::ofstream(name, std::ios::binary) << "*1 CCN\n";
  const auto source = files.OpenForReading(name);
  EXPECT_EQ(ReadAll(*source), "*1 CCN\n") << "the file as it is now, not the bytes looked at";
}

}  // namespace
}  // namespace identity
