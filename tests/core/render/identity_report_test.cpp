/*
 * Checks the report's layout and rounding down to single columns. Figures are tallied from two
 * strings whose characters stand for the markers of paired records; the text is then rendered in
 * memory, split into lines and compared, and the small worked example is also held against a
 * stored report. The last tests write through an in-memory file store, to see what an existing
 * file holds after success and after failure.
 */
#include "core/render/identity_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/fakes.h"
#include "tests/support/reference_tally.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::FiguresOf;
using test::MemoryFiles;

ReportFigures WorkedExample() { return FiguresOf("++-**x", "+--*+x"); }

// Splits whose set `marker` rows have the counts given; the remaining positions hold 'x' and 'y'.
ReportFigures WithSetRow(char marker, int n1, int n2, int identical, int length) {
  // The second string has the marker at the first `identical` places and again just after n1, so
  // the marker agrees only at those first places. For 16, 16, 1 and 40 that is 1 to 16 against 1
  // and 17 to 31. `identical` must not exceed n1 or n2, and a length below n1 + n2 - identical
  // would cut the second count short.
  std::string first, second;
  for (int i = 1; i <= length; ++i) {
    first += i <= n1 ? marker : 'x';
    const bool secondHasMarker = i <= identical || (i > n1 && i <= n1 + n2 - identical);
    second += secondHasMarker ? marker : 'y';
  }
  return FiguresOf(first, second);
}

std::string Report(const ReportFigures& figures, const std::string& first = "split1.txt",
                   const std::string& second = "split2.txt") {
  return IdentityReportText(figures, first, second);
}

std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(report.substr(start, end - start));
  // The start now lies just past the last line end found, so an unterminated tail fails here
  // instead of being dropped.
  EXPECT_EQ(start, report.size()) << "text after the last CR LF";
  return lines;
}

TEST(IdentityReportTest, WorkedExampleByteForByte) {
  EXPECT_EQ(Report(WorkedExample()), test::ReadDataFile("worked_example/results.txt"));
}

TEST(IdentityReportTest, OutputLeavesTheBufferIn128ByteBlocks) {
  std::string written;
  StringSink sink(&written);
  OutputTextFile out(sink);
  WriteIdentityReportText(out, WorkedExample(), "split1.txt", "split2.txt");
  out.Close();
  const auto& writes = sink.Writes();
  ASSERT_GE(writes.size(), 2u);
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) EXPECT_EQ(writes[i], 128u);
  // A report of 300 bytes, for example, would leave as 128, 128 and 44.
  EXPECT_EQ(writes.back(), written.size() % 128);
}

struct RowCase {
  const char* name;
  ReportFigures figures;
  std::size_t line;          // 1-based
  std::string expectedTail;  // the fields after the label
};

TEST(IdentityReportTest, RowsOfTheTrickyCases) {
  // The first three shares are exact ties: 1/16 is 6.25, 3/80 is 3.75 and 49/400 is 12.25. They
  // are expected as 6.3, 3.7 and 12.2, which neither rounding halves up nor rounding them to even
  // gives, so a change in the arithmetic shows here. The unused set has to print 0.0 although its
  // share is 0 of 0.
  const std::vector<RowCase> cases{
      {"SixteenEach", WithSetRow('+', 16, 16, 1, 40), 6, "         16:         16:      16.00:        1:    6.3"},
      {"EightyEach", WithSetRow('#', 80, 80, 3, 200), 8, "         80:         80:      80.00:        3:    3.7"},
      {"FourHundredEach", WithSetRow('*', 400, 400, 49, 800), 9,
       "        400:        400:     400.00:       49:   12.2"},
      {"UnusedSet", WithSetRow('+', 3, 3, 3, 3), 7, "          0:          0:       0.00:        0:    0.0"},
      {"IdenticalSplits", WithSetRow('-', 5, 5, 5, 5), 5, "          5:          5:          5:        5:  100.0"},
  };
  for (const RowCase& c : cases) {
    const auto lines = Lines(Report(c.figures));
    ASSERT_EQ(lines.size(), 28u) << c.name;
    EXPECT_EQ(lines[c.line - 1].substr(30), c.expectedTail) << c.name;
    EXPECT_EQ(lines[c.line - 1].size(), 83u) << c.name;
  }
}

TEST(IdentityReportTest, TotalRowOf23AgreeingOf80) {
  // 23 of 80 is 28.75, another tie, and this one goes up.
  EXPECT_EQ(Lines(Report(FiguresOf(std::string(80, 'a'), std::string(23, 'a') + std::string(57, 'b'))))[4],
            "                "
            "  Total set  :         80:         80:         80:       23:   28.8");
}

TEST(IdentityReportTest, TenThousandAgreeingRecordsKeepTheColumns) {
  const auto lines = Lines(Report(WithSetRow('*', 10000, 10000, 10000, 10000)));
  EXPECT_EQ(lines[4], std::string(16, ' ') + "  Total set  :      10000:      10000:      10000:    10000:  100.0");
  EXPECT_EQ(lines[8],
            std::string(11, ' ') + "  Validation set  :      10000:      10000:   10000.00:    10000:  100.0");
  // Columns count from 1, and the line above the totals row must have its colons in the same
  // places.
  for (std::size_t line = 3; line < 9; ++line)
    for (const std::size_t column : {30u, 42u, 54u, 66u, 76u}) EXPECT_EQ(lines[line][column - 1], ':') << line;
}

TEST(IdentityReportTest, NamesAreEchoedAsTheyStand) {
  const auto lines = Lines(Report(WorkedExample(), "", " a b "));
  // The first label is a letter shorter and has two spaces after it, so both names start in the
  // same column; in the second line one of the two spaces belongs to the name.
  EXPECT_EQ(lines[0], "First split is taken from file  ");
  EXPECT_EQ(lines[1], "Second split is taken from file  a b ");
}

TEST(IdentityReportTest, WriteIdentityReportNamesTheSplitsAndReplacesTheFile) {
  MemoryFiles files;
  files.files["out.txt"] = std::string(5000, 'o');  // a longer earlier report leaves no tail
  WriteIdentityReport("out.txt", WorkedExample(), "split1.txt", "split2.txt", files);
  EXPECT_EQ(files.files["out.txt"], test::ReadDataFile("worked_example/results.txt"));
}

TEST(IdentityReportTest, FailuresRaiseAndKeepTheOldFile) {
  struct FailureCase {
    std::string name;
    std::size_t capacity;
    int code;
  };
  for (const FailureCase& c : {FailureCase{"out.txt", 300, io_code::kDeviceFull}, FailureCase{"", 0, 105}}) {
    MemoryFiles files;
    files.files[c.name] = "old";
    files.writeCapacity[c.name] = c.capacity;
    EXPECT_EQ(test::ErrorCodeOf([&] { WriteIdentityReport(c.name, WorkedExample(), "a", "b", files); }), c.code)
        << c.name;
    // The report is longer than 300 bytes, so the first case runs out of room partway; even then
    // no part of the new text may replace the old.
    EXPECT_EQ(files.files[c.name], "old");
  }
}

}  // namespace
}  // namespace identity
