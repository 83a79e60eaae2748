#include "core/forms/table_rows.h"

#include <gtest/gtest.h>

#include <random>

#include "core/files/file_format_error.h"
#include "tests/support/fakes.h"
#include "tests/support/reference_table_reader.h"

namespace identity {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct RowsCase {
  std::string name;
  std::string text;
  Rows rows;
  std::vector<std::uint64_t> lines;
  char delimiter = ',';
};
void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

// Every row of a table, read in pieces of `readSize` bytes with a kernel set's block masks, with
// the line each starts on.
std::pair<Rows, std::vector<std::uint64_t>> ReadRows(const std::string& text, char delimiter, std::size_t readSize,
                                                     const scan::KernelSet& kernels = scan::ChosenKernelSet()) {
  test::StringSource source(text);
  TableRows table(source, delimiter, "t.csv", readSize, kernels);
  std::pair<Rows, std::vector<std::uint64_t>> read;
  std::vector<std::string_view> fields;
  while (table.Next(fields)) {
    read.first.emplace_back(fields.begin(), fields.end());
    read.second.push_back(table.RowLine());
  }
  EXPECT_FALSE(table.Next(fields)) << "the end stays the end";
  return read;
}

class TableRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(TableRowsTest, ReadsTheRowsAtEveryReadSize) {
  const RowsCase& c = GetParam();
  for (const scan::KernelSet* kernels : scan::SupportedKernelSets())
    for (const std::size_t readSize : {4, 5, 7, 64, 100, 128 * 1024}) {
      const auto [rows, lines] = ReadRows(c.text, c.delimiter, readSize, *kernels);
      EXPECT_EQ(rows, c.rows) << NameOf(kernels->instructions) << ", read size " << readSize;
      EXPECT_EQ(lines, c.lines) << NameOf(kernels->instructions) << ", read size " << readSize;
    }
  const test::ReferenceTable reference = test::ReferenceTableRows(c.text, c.delimiter);
  EXPECT_EQ(reference.rows, c.rows) << "the reference";
  EXPECT_EQ(reference.lines, c.lines) << "the reference";
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, TableRowsTest,
    ::testing::Values(
        RowsCase{"Plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        RowsCase{"NoLineEndAtTheEnd", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        RowsCase{"CrLf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        RowsCase{"RowsOverBlockEnds",
                 std::string(70, 'a') + "," + std::string(60, 'b') + "\r\n" + std::string(130, 'c') + "\n,\n",
                 {{std::string(70, 'a'), std::string(60, 'b')}, {std::string(130, 'c')}, {"", ""}},
                 {1, 2, 3}},
        RowsCase{"LoneCrIsAByte", "a\rb,c\n", {{"a\rb", "c"}}, {1}},
        RowsCase{"CrAtTheVeryEnd", "a,b\r", {{"a", "b"}}, {1}},
        RowsCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFid,split\n", {{"id", "split"}}, {1}},
        RowsCase{"ByteOrderMarkOnlyAtTheStart", "a\n\xEF\xBB\xBF\n", {{"a"}, {"\xEF\xBB\xBF"}}, {1, 2}},
        RowsCase{"QuotedDelimiter", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
        RowsCase{"DoubledQuotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}, {1}},
        RowsCase{"QuotedLineBreaks", "\"a\nb\r\nc\",d\ne,f\n", {{"a\nb\r\nc", "d"}, {"e", "f"}}, {1, 4}},
        RowsCase{"QuoteInsideAnUnquotedField", "a\"b,c\n", {{"a\"b", "c"}}, {1}},
        RowsCase{"BytesAfterAClosingQuote", "\"ab\"cd,e\n", {{"abcd", "e"}}, {1}},
        RowsCase{"EmptyQuotedFieldIsARow", "\"\"\n", {{""}}, {1}}, RowsCase{"EmptyFields", ",,\n", {{"", "", ""}}, {1}},
        RowsCase{"TrailingDelimiterAtTheEnd", "a,", {{"a", ""}}, {1}},
        RowsCase{"EmptyLinesPassedOver", "\na\r\n\r\n\nb\n\n", {{"a"}, {"b"}}, {2, 5}},
        RowsCase{"RaggedRows", "a,b,c\n1\n1,2,3,4\n", {{"a", "b", "c"}, {"1"}, {"1", "2", "3", "4"}}, {1, 2, 3}},
        RowsCase{"Tab", "a\tb,c\n", {{"a", "b,c"}}, {1}, '\t'},
        RowsCase{"Semicolon", "\"x;y\";z\n", {{"x;y", "z"}}, {1}, ';'}, RowsCase{"Empty", "", {}, {}}),
    [](const auto& info) { return info.param.name; });

// Tables of the bytes that matter, quotes and CRs among plain fields, every kernel set at read sizes
// that put the ends of the buffer everywhere: the rows and lines of the reference.
TEST(TableRowsTest, RandomTablesGiveTheReferenceRows) {
  std::mt19937 random(17);
  const std::string bytes = ",,\n\n\r\"aaaaaaaaaaaaaaaa";
  for (int round = 0; round < 60; ++round) {
    std::string text(static_cast<std::size_t>(random() % 400), ' ');
    for (char& byte : text) byte = bytes[random() % bytes.size()];
    const test::ReferenceTable reference = test::ReferenceTableRows(text, ',');
    if (reference.unclosedQuoteAt || reference.crOnlyLineEnds) continue;  // the errors have their own tests
    for (const scan::KernelSet* kernels : scan::SupportedKernelSets())
      for (const std::size_t readSize : {4, 63, 65, 128 * 1024}) {
        const auto [rows, lines] = ReadRows(text, ',', readSize, *kernels);
        ASSERT_EQ(rows, reference.rows) << "round " << round << ", " << NameOf(kernels->instructions) << ", read size "
                                        << readSize;
        ASSERT_EQ(lines, reference.lines)
            << "round " << round << ", " << NameOf(kernels->instructions) << ", read size " << readSize;
      }
  }
}

TEST(TableRowsTest, AQuoteOpenAtTheEndNamesItsLine) {
  for (const std::size_t readSize : {4, 1024}) {
    test::StringSource source("id,split\n1,train\n2,\"test\n3,train\n");
    TableRows table(source, ',', "t.csv", readSize);
    std::vector<std::string_view> fields;
    ASSERT_TRUE(table.Next(fields));
    ASSERT_TRUE(table.Next(fields));
    try {
      table.Next(fields);
      FAIL() << "no error";
    } catch (const FileFormatError& error) {
      EXPECT_EQ(error.File(), "t.csv");
      EXPECT_STREQ(error.what(), "line 3: a quoted field is not closed at the end of the file");
    }
  }
  EXPECT_EQ(test::ReferenceTableRows("a\n\"b\n", ',').unclosedQuoteAt, 2u);
}

// Text the rows would be misread from, refused before any row with a message that names the
// encoding or the line ends: a table saved as Windows' "Unicode text", with or without its mark,
// and one whose lines end with CR alone.
TEST(TableRowsTest, Utf16AndCrOnlyLineEndsAreRefusedByName) {
  const std::string utf16Message = "the table is UTF-16 text (Windows' \"Unicode text\"); save it as UTF-8";
  const std::string crMessage = "the lines end with CR alone (old Mac line ends); save the table with LF or CR LF";
  const std::vector<std::pair<std::string, std::string>> cases{
      {std::string("\xFF\xFEs\0m\0,\0s\0\r\0\n\0", 14), utf16Message},
      {std::string("\xFE\xFF\0s\0,\0s\0\n", 10), utf16Message},
      {std::string("s\0m\0,\0s\0\n\0", 10), utf16Message},
      {std::string("\0s\0m\0,\0s\0\n", 10), utf16Message},
      {"smiles,split\rCCO,train\rCCN,test\r", crMessage},
      {"smiles,split\rCCO,\"a\nb\"\r", ""},  // a LF, quoted as it is: the CRs are bytes of a field
  };
  for (const auto& [text, message] : cases) {
    const test::ReferenceTable reference = test::ReferenceTableRows(text, ',');
    EXPECT_EQ(reference.utf16 || reference.crOnlyLineEnds, !message.empty()) << "the reference: " << text;
    for (const std::size_t readSize : {4, 1024}) {
      test::StringSource source(text);
      TableRows table(source, ',', "t.csv", readSize);
      std::vector<std::string_view> fields;
      try {
        while (table.Next(fields)) {
        }
        EXPECT_EQ(message, "") << "read: " << text;
      } catch (const FileFormatError& error) {
        EXPECT_EQ(error.File(), "t.csv");
        EXPECT_EQ(error.what(), message);
      }
    }
  }
}

}  // namespace
}  // namespace identity
