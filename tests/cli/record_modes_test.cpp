#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.h"
#include "tests/support/csv_fields.h"

namespace identity {
namespace {

using nlohmann::json;
using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

CliResult RunOn(const std::vector<std::string>& options, const std::string& first, const std::string& second) {
  MemoryFiles files;
  files.files = {{"a", first}, {"b", second}};
  std::vector<std::string> args = options;
  args.insert(args.end(), {"a", "b"});
  return RunCli(args, files);
}

struct DifferencesCase {
  const char* name;
  std::string first, second;
  std::string lines;  // the text output
};

void PrintTo(const DifferencesCase& c, std::ostream* out) { *out << c.name; }

class DifferencesTest : public ::testing::TestWithParam<DifferencesCase> {};

// The rows try the key rules on odd marker files (empty, one record in no set), read as marker
// files however unlike one they look.
TEST_P(DifferencesTest, OneLinePerPositionWhoseMarkersDiffer) {
  const CliResult result = RunOn({"--differences", "--split-format=markers"}, GetParam().first, GetParam().second);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DifferencesTest,
    ::testing::Values(
        DifferencesCase{"NoneDiffer", "+1 a\r\n-2 b\r\n", "+9 z\r\n-8 y\r\n", ""},
        DifferencesCase{"SetsDiffer", "+1 a\r\n-2 b\r\n#3 c\r\n", "+1 a\r\n*2 b\r\nx3 c\r\n",
                        "2\t-\t*\t\"-2 \"\t\"*2 \"\n3\t#\tx\t\"#3 \"\t\"x3 \"\n"},
        // Bytes that are no marker differ too; a key that ran over a line end shows it escaped.
        DifferencesCase{"OtherBytesAndEscapes", "x1 a\n+ab\r\n-cd e\n", "y1 a\n-\"q\\ e\n",
                        "1\tx\ty\t\"x1 \"\t\"y1 \"\n2\t+\t-\t\"+ab\\r\\n-cd \"\t\"-\\\"q\\\\ \"\n"},
        DifferencesCase{"EmptyFiles", "", "", ""},
        // A key that ran into the end of the text: the bytes read, then how many bytes 26 fill it up.
        DifferencesCase{"EmptyAgainstOneRecord", "", "+1 a\n", "1\t\\x1A\t+\t\"\" + 1001 x \\x1A\t\"+1 \"\n"},
        DifferencesCase{"LastRecordWithoutASpace", "+1 a\n#2\n", "+1 a\n-2 b\n",
                        "2\t#\t-\t\"#2\\n\" + 998 x \\x1A\t\"-2 \"\n"},
        DifferencesCase{"AMarkerThatIsADoubleQuote", "\"1 a\n", "\\1 a\n", "1\t\\\"\t\\\\\t\"\\\"1 \"\t\"\\\\1 \"\n"}),
    [](const auto& info) { return info.param.name; });

TEST(DifferencesTest, CsvAndJsonLinesGiveTheKeysAsTheyAreAndTheirPadding) {
  const std::string first = "+1 a\r\n-k,\"y\" b\r\n#3", second = "+1 a\r\n*2 b\r\n+3 c";
  const auto rows = test::CsvRows(RunOn({"--differences", "--format=csv"}, first, second).out);
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"record", "marker1", "marker2", "key1", "key2", "key1_padding", "key2_padding"},
                      {"2", "-", "*", "-k,\"y\" ", "*2 ", "0", "0"},
                      {"3", "#", "+", "#3", "+3 ", "999", "0"}}));
  const std::string lines = RunOn({"--differences", "--format=json"}, first, second).out;
  ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
  EXPECT_EQ(json::parse(lines.substr(0, lines.find('\n'))), (json{{"record", 2},
                                                                  {"marker1", "-"},
                                                                  {"marker2", "*"},
                                                                  {"key1", "-k,\"y\" "},
                                                                  {"key2", "*2 "},
                                                                  {"key1_padding", 0},
                                                                  {"key2_padding", 0}}));
  EXPECT_EQ(json::parse(lines.substr(lines.find('\n') + 1)), (json{{"record", 3},
                                                                   {"marker1", "#"},
                                                                   {"marker2", "+"},
                                                                   {"key1", "#3"},
                                                                   {"key2", "+3 "},
                                                                   {"key1_padding", 999},
                                                                   {"key2_padding", 0}}));
}

struct CheckCase {
  const char* name;
  std::string first, second;
  int exitCode;
  std::string out;
  std::string err;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckCompoundsTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckCompoundsTest, ComparesTheTextAfterTheKeys) {
  const CliResult result = RunOn({"--check-compounds"}, GetParam().first, GetParam().second);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
}

// Twelve compounds, and the same in another order.
std::string Compounds(const std::vector<int>& order) {
  std::string text;
  for (std::size_t i = 0; i < order.size(); ++i)
    text += std::string(1, "+-#*"[i % 4]) + std::to_string(i) + " C" + std::to_string(order[i]) + "\n";
  return text;
}

const std::vector<int> kInOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::vector<int> kReordered{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

std::string ReorderedLines() {
  std::string lines;
  for (int i = 0; i < 10; ++i)
    lines += std::to_string(i + 1) + "\t\"C" + std::to_string(i) + "\"\t\"C" + std::to_string(11 - i) + "\"\n";
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CheckCompoundsTest,
    ::testing::Values(
        // Keys and line ends may differ; only the text after the key counts.
        CheckCase{"SameCompounds", "+1 CCO\r\n-2 CCN\r\n", "*a CCO\n#b CCN", 0,
                  "The 2 records of both splits list the same compounds in the same order.\n", ""},
        CheckCase{"OneMismatch", "+1 CCO\n-2 CCN\n", "+1 CCO\n-2 CCC\n", 4, "2\t\"CCN\"\t\"CCC\"\n",
                  "identity-cli: b: 1 of 2 records list other compounds than a (the first 1 are shown)\n"},
        // The figures of these two would look fine; the check sees the other order.
        CheckCase{"OtherOrderShowsTheFirstTen", Compounds(kInOrder), Compounds(kReordered), 4, ReorderedLines(),
                  "identity-cli: b: 12 of 12 records list other compounds than a (the first 10 are shown)\n"},
        CheckCase{"SizesDiffer", "+1 CCO\n", "+1 CCO\n-2 CCN\n", 3, "",
                  "identity-cli: b: Sizes of lists are different: First contains 1 lines, Second contains 2 lines\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CheckCompoundsTest, JsonGivesTheCountAndTheShownMismatches) {
  const CliResult result = RunOn({"--check-compounds", "--format=json"}, Compounds(kInOrder), Compounds(kReordered));
  EXPECT_EQ(result.exitCode, 4);
  const json document = json::parse(result.out);
  EXPECT_EQ(document["records"], 12);
  EXPECT_EQ(document["mismatches"], 12);
  ASSERT_EQ(document["shown"].size(), 10u);
  EXPECT_EQ(document["shown"][9], (json{{"record", 10}, {"text1", "C9"}, {"text2", "C2"}}));
  const auto rows =
      test::CsvRows(RunOn({"--check-compounds", "--format=csv"}, Compounds(kInOrder), Compounds(kReordered)).out);
  EXPECT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "C0", "C11"}));
}

}  // namespace
}  // namespace identity
