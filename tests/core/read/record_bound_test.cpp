/*
 * Gives the marker-file reader and the table-row reader input that has no end, and checks the
 * error each raises. One class makes the bytes and another serves them as a file under any name,
 * so the marker test goes through opening by name, while the table test holds its source directly
 * and can ask how much was drawn from it. A reader that kept no bound would not fail these checks
 * but go on reading.
 */
#include "core/read/record_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/forms/table_rows.h"
#include "core/read/named_split.h"
#include "tests/support/fakes.h"

// A text that never ends a record (/dev/zero, a quote never closed over a pipe) is refused once a
// record passes the bound, instead of being held whole for as long as it runs.

namespace identity {
namespace {

// `head`, then `filler` for ever; counts what it gave.
class EndlessSource : public ByteSource {
 public:
  EndlessSource(std::string head, char filler) : head_(std::move(head)), filler_(filler) {}
  // Fills the whole buffer on each call, so a reader never meets a short count. Clamping the
  // position keeps copy from throwing once the head is spent: with a 10-byte head and reads of 4,
  // the third copies 2 bytes and adds 2 fillers.
  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t at = std::min(given_, head_.size());
    const std::size_t fromHead = std::min(capacity, head_.size() - at);
    head_.copy(buffer, fromHead, at);
    std::fill(buffer + fromHead, buffer + capacity, filler_);
    given_ += capacity;
    return capacity;
  }
  std::size_t Given() const { return given_; }

 private:
  std::string head_;
  char filler_;
  std::size_t given_ = 0;
};

class EndlessFiles : public test::MemoryFiles {
 public:
  explicit EndlessFiles(std::function<std::unique_ptr<ByteSource>()> open) : open_(std::move(open)) {}
  std::unique_ptr<ByteSource> OpenForReading(const std::string&) const override { return open_(); }

 private:
  std::function<std::unique_ptr<ByteSource>()> open_;
};

struct Endless {
  const char* what;
  std::string head;
  char filler;
  const char* said;  // after "FILE: "
};

const std::vector<Endless> kEndless{
    {"/dev/zero as a marker file", "", '\0', "record 1 runs past 64 MiB; no split holds a record that long"},
    {"a marker file's line that never ends", "+1 CCO\n*2 ", 'C',
     "record 2 runs past 64 MiB; no split holds a record that long"},
};

TEST(RecordBoundTest, AMarkerFileRecordThatNeverEndsIsRefusedByName) {
  for (const Endless& c : kEndless) {
    const EndlessFiles files([&] { return std::make_unique<EndlessSource>(c.head, c.filler); });
    const auto records = MarkerFiles(files).OpenRecords("split.txt");
    try {
      SplitRecord record;
      // In the second case the first line is a whole record, so Next must succeed once before it
      // throws on record 2.
      while (records->Next(record)) {
      }
      ADD_FAILURE() << c.what << ": read to an end";
    } catch (const FileFormatError& error) {
      EXPECT_EQ(error.File(), "split.txt") << c.what;
      EXPECT_EQ(std::string(error.what()), c.said) << c.what;
    }
  }
}

TEST(RecordBoundTest, ATableRowThatNeverEndsIsRefusedNearTheBound) {
  EndlessSource source("smiles,split\nCCO,train\n\"", 'x');
  TableRows rows(source, ',', "split.csv");
  std::vector<std::string_view> fields;
  ASSERT_TRUE(rows.Next(fields));
  ASSERT_TRUE(rows.Next(fields));
  try {
    rows.Next(fields);
    ADD_FAILURE() << "read a row with no end";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "split.csv");
    EXPECT_EQ(std::string(error.what()), "the row on line 3 runs past 64 MiB; no split holds a record that long");
  }
  // Two reads of slack let the reader draw whole buffers past the bound, but not much further.
  EXPECT_LT(source.Given(), kMaxRecordBytes + 2 * TableRows::kReadSize);
}

}  // namespace
}  // namespace identity
