#include "split_reader.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace identity {
namespace {

using test::FakeHost;
using test::MemoryFiles;
using test::StringSource;

const std::string kEnd26(1, '\x1a');

std::vector<std::string> KeysOf(const std::string& bytes, std::size_t chunk = 1 << 20) {
  StringSource source(bytes, chunk);
  SplitList list;
  const std::int32_t count = ReadSplit(source, list);
  std::vector<std::string> keys;
  for (std::int32_t i = 1; i <= count; ++i) keys.push_back(list.At(i));
  return keys;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SplitKeyRulesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SplitKeyRulesTest, ReadsTheseKeys) {
  EXPECT_EQ(KeysOf(GetParam().bytes), GetParam().keys);
  EXPECT_EQ(KeysOf(GetParam().bytes, 7), GetParam().keys) << "reads of 7 bytes";
}

const std::string kLetters1500(1500, 'L');
const std::string kLetters1000(1000, 'L');

INSTANTIATE_TEST_SUITE_P(
    Rules, SplitKeyRulesTest,
    ::testing::Values(
        KeyCase{"CrLfLines", "+ab CCO\r\n-cd CCN\r\n", {"+ab ", "-cd "}},
        KeyCase{"LfLines", "+ab CCO\n-cd CCN\n", {"+ab ", "-cd "}},
        KeyCase{"LastLineWithoutLineEnd", "+ab CCO\r\n-cd CCN", {"+ab ", "-cd "}},
        KeyCase{"KeyRunsOverALineWithoutSpace", "+ab\r\n-cd CCN\r\n", {"+ab\r\n-cd "}},
        KeyCase{"LongLineIsCutAt1001Bytes", kLetters1500 + " tail\r\n+x y\r\n", {std::string(1001, 'L'), "+x "}},
        KeyCase{"SpaceAsByte1001EndsTheKey", kLetters1000 + " tail\r\n", {kLetters1000 + " "}},
        KeyCase{"LineStartingWithSpace", " abc\r\n", {" "}},
        KeyCase{"EmptyLineJoinsTheNextLine", "+a b\r\n\r\n-c d\r\n", {"+a ", "\r\n-c "}},
        KeyCase{"TrailingEmptyLineMakesARecordOfEndBytes", "+a b\r\n\r\n", {"+a ", "\r\n" + std::string(999, '\x1a')}},
        KeyCase{"EmptyFile", "", {std::string(1001, '\x1a')}},
        KeyCase{"FirstByteIs26", kEnd26 + "+a b\r\n", {std::string(1001, '\x1a')}},
        KeyCase{"Byte26EndsTheText", "+a b\r\n" + kEnd26 + "-c d\r\n", {"+a "}},
        KeyCase{"LoneCrEndsNoLine", "+a b\r-c d\r*e f\r", {"+a "}},
        KeyCase{"KeyStopsAt26InsideALine", "+abc" + kEnd26, {"+abc" + std::string(997, '\x1a')}}),
    [](const auto& info) { return info.param.name; });

std::string Records(int count, char marker) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += std::string(1, marker) + std::to_string(i) + " C\r\n";
  return bytes;
}

TEST(SplitReaderTest, TenThousandRecordsFillTheListAndMoreMakeItGrow) {
  for (const int count : {10000, 10001, 25000}) {
    StringSource source(Records(count, '+'));
    SplitList list;
    ASSERT_EQ(ReadSplit(source, list), count);
    EXPECT_EQ(list.Positions(), std::max(count, 10000));
    EXPECT_EQ(list.At(count), "+" + std::to_string(count - 1) + " ");
  }
}

TEST(SplitReaderTest, PositionsAfterTheNewRecordsKeepTheirOldKeys) {
  SplitList list;
  StringSource eight(Records(8, '+'));
  ReadSplit(eight, list);
  StringSource five(Records(5, '-'));
  ASSERT_EQ(ReadSplit(five, list), 5);
  EXPECT_EQ(list.At(5), "-4 ");
  EXPECT_EQ(list.At(6), "+5 ");
  EXPECT_EQ(list.At(8), "+7 ");
  EXPECT_EQ(list.At(9), "");
}

TEST(SplitReaderTest, LoadSplitTakesTheNameFromItsFieldAndSetsTheLength) {
  MemoryFiles files;
  files.files = {{"one.txt", Records(3, '+')}, {"two.txt", Records(4, '-')}};
  FakeHost host;
  host.edit1 = "one.txt";
  host.edit2 = "two.txt";
  ComparisonState state;
  LoadSplit(1, state.FirstSplit, state, host, files);
  EXPECT_EQ(state.SplitLength, 3);
  LoadSplit(2, state.SecondSplit, state, host, files);
  EXPECT_EQ(state.SplitLength, 4);
  EXPECT_EQ(state.SecondSplit.At(4), "-3 ");
  EXPECT_EQ(files.opened, (std::vector<std::string>{"one.txt", "two.txt"}));
}

TEST(SplitReaderTest, AFailedReadKeepsTheCompleteKeysAndTheOldLength) {
  MemoryFiles files;
  // "#0 C\r\n" to "#9 C\r\n" take 6 bytes each, "#10 C\r\n" on 7: 38 records fill 256 bytes,
  // and the read after them fails.
  files.files = {{"s.txt", Records(38, '#')}};
  ASSERT_EQ(files.files["s.txt"].size(), 256u);
  files.readFailures = {{"s.txt", 1005}};
  FakeHost host;
  host.edit1 = "s.txt";
  ComparisonState state;
  state.SplitLength = 7;
  EXPECT_EQ(test::ErrorCodeOf([&] { LoadSplit(1, state.FirstSplit, state, host, files); }), 1005);
  EXPECT_EQ(state.SplitLength, 7);
  EXPECT_EQ(state.FirstSplit.At(38), "#37 ");
  EXPECT_EQ(state.FirstSplit.At(39), "");
}

TEST(SplitReaderTest, AnEmptyNameFailsAtOnceWithCode6) {
  MemoryFiles files;
  FakeHost host;
  host.edit2 = "";
  ComparisonState state;
  EXPECT_EQ(test::ErrorCodeOf([&] { LoadSplit(2, state.SecondSplit, state, host, files); }), io_code::kNoStandardInput);
  EXPECT_TRUE(files.opened.empty());
}

}  // namespace
}  // namespace identity
