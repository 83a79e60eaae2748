#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "core/compare/agreement_measures.h"
#include "tests/support/cli_runner.h"
#include "tests/support/csv_fields.h"
#include "tests/support/reference_tally.h"

namespace identity {
namespace {

using nlohmann::json;
using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// The fields of the report's lines 5 to 9 (Total, then the sets), as printed, without padding.
std::vector<std::vector<std::string>> ReportRows(const std::string& report) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(report.substr(start, end - start));
  std::vector<std::vector<std::string>> rows;
  for (std::size_t line = 4; line < 9; ++line) {
    std::vector<std::string> fields;
    const std::string& text = lines[line];
    const std::size_t label = text.find(':', 28);  // every label ends with its colon before column 31
    for (std::size_t start = label + 1, end;; start = end + 1) {
      end = text.find(':', start);
      std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      field.erase(0, field.find_first_not_of(' '));
      fields.push_back(field);
      if (end == std::string::npos) break;
    }
    rows.push_back(fields);
  }
  return rows;
}

// A split text of one record per marker.
std::string SplitText(const std::string& markers) {
  std::string text;
  for (std::size_t i = 0; i < markers.size(); ++i)
    text += markers[i] + std::to_string(i) + " C" + std::to_string(i) + "\r\n";
  return text;
}

struct FormatCase {
  const char* name;
  std::string first, second;  // markers
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

std::string Times(int count, char marker) { return std::string(static_cast<std::size_t>(count), marker); }

std::string RandomMarkers(unsigned seed) {
  std::mt19937 random(seed);
  std::string markers;
  for (int i = 0; i < 997; ++i) markers += "+-#*xy"[random() % 6];
  return markers;
}

class MachineFormatsTest : public ::testing::TestWithParam<FormatCase> {
 public:
  MachineFormatsTest() {
    files.files = {{"s1.txt", SplitText(GetParam().first)}, {"s2,\"2\".txt", SplitText(GetParam().second)}};
  }
  CliResult Run(std::vector<std::string> options) {
    options.insert(options.end(), {"s1.txt", "s2,\"2\".txt"});
    return RunCli(options, files);
  }
  MemoryFiles files;
};

TEST_P(MachineFormatsTest, JsonGivesTheReportsFigures) {
  const auto rows = ReportRows(Run({}).out);
  const CliResult result = Run({"--format=json", "--table"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json document = json::parse(result.out);
  EXPECT_EQ(document["split1"], "s1.txt");
  EXPECT_EQ(document["split2"], "s2,\"2\".txt");
  EXPECT_EQ(document["records"].dump(), rows[0][0]);
  const json& total = document["total"];
  EXPECT_EQ((std::vector<std::string>{total["n1"].dump(), total["n2"].dump(), total["naverage"].dump(),
                                      total["identical"].dump(), total["identical_percent_text"]}),
            rows[0]);
  EXPECT_DOUBLE_EQ(total["identical_percent"].get<double>(),
                   100.0 * total["identical"].get<double>() / total["n1"].get<double>());
  for (std::size_t set = 0; set < 4; ++set) {
    const json& row = document["sets"][set];
    const auto& printed = rows[set + 1];
    EXPECT_EQ(row["n1"].dump(), printed[0]);
    EXPECT_EQ(row["n2"].dump(), printed[1]);
    EXPECT_EQ(row["naverage"].get<double>(), std::stod(printed[2]));
    EXPECT_EQ(row["identical"].dump(), printed[3]);
    EXPECT_EQ(row["identical_percent_text"], printed[4]);
    const double naverage = row["naverage"].get<double>();
    EXPECT_EQ(row["identical_percent"].get<double>(),
              naverage == 0 ? 0.0 : 100.0 * row["identical"].get<double>() / naverage);
  }

  const ContingencyTable table = MakeContingencyTable(test::ReferenceTally(GetParam().first, GetParam().second));
  const json& counts = document["table"]["counts"];
  for (int row = 0; row < kCategoryCount; ++row)
    for (int column = 0; column < kCategoryCount; ++column)
      EXPECT_EQ(counts[row][column].get<std::uint64_t>(), table.counts[row][column]);
  EXPECT_EQ(document["table"]["row_totals"].get<std::vector<std::uint64_t>>(),
            std::vector<std::uint64_t>(table.rowTotals.begin(), table.rowTotals.end()));
  EXPECT_EQ(document["table"]["column_totals"].get<std::vector<std::uint64_t>>(),
            std::vector<std::uint64_t>(table.columnTotals.begin(), table.columnTotals.end()));
  const auto kappa = CohenKappa(table);
  EXPECT_EQ(document["kappa"].is_null(), !kappa.has_value());
  if (kappa) {
    EXPECT_EQ(document["kappa"].get<double>(), *kappa);
  }
  const auto jaccard = JaccardIndices(table);
  for (std::size_t set = 0; set < 4; ++set) {
    const json& row = document["sets"][set];
    EXPECT_EQ(row["jaccard"].is_null(), !jaccard[set].has_value());
    EXPECT_EQ(row["jaccard_text"] == "n/a", !jaccard[set].has_value());
  }
}

TEST_P(MachineFormatsTest, CsvGivesTheSameFiguresAsJson) {
  const json document = json::parse(Run({"--format=json", "--table"}).out);
  const CliResult result = Run({"--format=csv", "--table"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto rows = test::CsvRows(result.out);
  ASSERT_EQ(rows.size(), 7u);  // the header, Total, four sets, no set
  const auto& header = rows[0];
  const auto field = [&](std::size_t row, const std::string& name) {
    const auto column = std::find(header.begin(), header.end(), name) - header.begin();
    return rows[row].at(static_cast<std::size_t>(column));
  };
  for (std::size_t row = 1; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row].size(), header.size());
    EXPECT_EQ(field(row, "split2"), "s2,\"2\".txt");
    EXPECT_EQ(field(row, "records"), document["records"].dump());
  }
  const auto same = [&](std::size_t row, const json& figures) {
    for (const std::string name : {"n1", "n2", "naverage", "identical", "identical_percent"})
      EXPECT_EQ(std::stod(field(row, name)), figures[name].get<double>()) << name << " in row " << row;
    EXPECT_EQ(field(row, "identical_percent_text"), figures["identical_percent_text"]) << row;
  };
  EXPECT_EQ(field(1, "set"), "total");
  same(1, document["total"]);
  for (std::size_t set = 0; set < 4; ++set) {
    same(set + 2, document["sets"][set]);
    EXPECT_EQ(field(set + 2, "jaccard_text"), document["sets"][set]["jaccard_text"]);
    for (std::size_t column = 0; column < 5; ++column)
      EXPECT_EQ(field(set + 2, document["table"]["categories"][column]),
                document["table"]["counts"][set][column].dump());
  }
  EXPECT_EQ(field(1, "kappa_text"), document["kappa_text"]);
  EXPECT_EQ(field(6, "set"), "no_set");
  EXPECT_EQ(field(6, "no_set"), document["table"]["counts"][4][4].dump());
}

TEST_P(MachineFormatsTest, WithoutTheTableOnlyTheReportsFigures) {
  const json document = json::parse(Run({"--format=json"}).out);
  EXPECT_FALSE(document.contains("table"));
  EXPECT_FALSE(document.contains("kappa"));
  EXPECT_FALSE(document["sets"][0].contains("jaccard"));
  const auto rows = test::CsvRows(Run({"--format=csv"}).out);
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].back(), "identical_percent");
}

INSTANTIATE_TEST_SUITE_P(Splits, MachineFormatsTest,
                         ::testing::Values(FormatCase{"WorkedExample", "++-**x", "+--*+x"},
                                           // 3 of 80 prints as 3.7 while its exact value is 3.75: both are given.
                                           FormatCase{"ThreeOfEighty", Times(3, '+') + Times(77, '+') + Times(77, '-'),
                                                      Times(3, '+') + Times(77, '-') + Times(77, '+')},
                                           FormatCase{"OneSetOnlyKappaUndefined", "+++", "+++"},
                                           FormatCase{"Random", RandomMarkers(1), RandomMarkers(2)}),
                         [](const auto& info) { return info.param.name; });

TEST(MachineFormatsTest, PercentTextAndExactValueDifferWhereTheReportRoundsSo) {
  MemoryFiles files;
  files.files = {{"a", SplitText(Times(3, '+') + Times(77, '+') + Times(77, '-'))},
                 {"b", SplitText(Times(3, '+') + Times(77, '-') + Times(77, '+'))}};
  const json training = json::parse(RunCli({"--format=json", "a", "b"}, files).out)["sets"][0];
  EXPECT_EQ(training["identical_percent_text"], "3.7");
  EXPECT_EQ(training["identical_percent"].get<double>(), 3.75);
}

TEST(MachineFormatsTest, NamesThatAreNoUtf8AreReplacedInJson) {
  MemoryFiles files = test::WorkedExampleFiles();
  files.files["caf\xe9.txt"] = files.files["split2.txt"];
  const CliResult result = RunCli({"--format=json", "split1.txt", "caf\xe9.txt"}, files);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(json::parse(result.out)["split2"], "caf\xef\xbf\xbd.txt");
}

}  // namespace
}  // namespace identity
