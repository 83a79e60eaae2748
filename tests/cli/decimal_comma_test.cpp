#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/cli_runner.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// Ten records of a real split (the first of every 85 rows of docs/examples/chembl/random.csv, the
// random split of the ChEMBL set): SMILES, ChEMBL molecule number, pIC50 and set, with points.
std::string RealSplit() {
  std::ifstream file(std::string(IDENTITY_TEST_DATA) + "/activities/chembl_random.csv");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A field that is a number with a decimal point.
bool IsPointDecimal(std::string_view field) {
  if (field.starts_with('-')) field.remove_prefix(1);
  const std::size_t point = field.find('.');
  return point != std::string_view::npos && field.find_first_not_of("0123456789.") == std::string_view::npos &&
         field.find('.', point + 1) == std::string_view::npos;
}

// How the table's numbers are written: as they are, every one with a decimal comma, or every other.
enum class Marks { Points, Commas, Mixed };

// A comma-separated table without quotes written with another delimiter and other decimal marks,
// as a spreadsheet saves it: a field holding the delimiter quoted.
std::string Rewritten(const std::string& table, char delimiter, Marks marks) {
  std::string written;
  std::istringstream lines(table);
  std::size_t number = 0;
  for (std::string line; std::getline(lines, line); ++number) {
    std::istringstream fields(line);
    std::string field;
    for (std::size_t at = 0; std::getline(fields, field, ','); ++at) {
      const bool comma = marks == Marks::Commas || (marks == Marks::Mixed && number % 2 == 1);
      if (comma && IsPointDecimal(field)) field[field.find('.')] = ',';
      if (field.find(delimiter) != std::string::npos) field = "\"" + field + "\"";
      written += (at == 0 ? "" : std::string(1, delimiter)) + field;
    }
    written += '\n';
  }
  return written;
}

struct DecimalCase {
  const char* name;
  std::string table;  // comma-separated, unquoted
  Marks marks;
  char delimiter;
  std::vector<std::string> options;  // beside --activities
  int exitCode;
  std::string err;  // empty: the output is the one of the table as it is, read with the default options
};

void PrintTo(const DecimalCase& c, std::ostream* out) { *out << c.name; }

CliResult RunOn(const std::string& table, const std::string& name, std::vector<std::string> options) {
  MemoryFiles files;
  files.files = {{name, table}};
  options.insert(options.begin(), "--activities");
  options.push_back(name);
  return RunCli(options, files);
}

class DecimalCommaTest : public ::testing::TestWithParam<DecimalCase> {};

// A column written with decimal commas is refused naming the column and --decimal=comma, and read
// with it as the same column written with points reads; never as classes.
TEST_P(DecimalCommaTest, ReadsAsTheSameNumbersWithPointsOrIsRefused) {
  const DecimalCase& c = GetParam();
  const std::string name = c.delimiter == '\t' ? "split.tsv" : "split.csv";
  const CliResult result = RunOn(Rewritten(c.table, c.delimiter, c.marks), name, c.options);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  if (!c.err.empty()) {
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    return;
  }
  std::vector<std::string> asWritten;
  for (const std::string& option : c.options)
    if (!option.starts_with("--decimal") && !option.starts_with("--delimiter")) asWritten.push_back(option);
  const CliResult expected =
      RunOn(Rewritten(c.table, c.delimiter == '\t' ? '\t' : ',', Marks::Points), name, asWritten);
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  EXPECT_EQ(result.out, expected.out);
  EXPECT_EQ(result.err, expected.err);
}

const std::string kColumn = "--activity-column=activity";
const std::string kCommas =
    "the column's values would be numbers if their commas were decimal points (as \"5,48\"); "
    "read them so with --decimal=comma, or write numbers whose commas separate thousands "
    "without them\n";
std::string PointRefused(const std::string& where, const std::string& value) {
  return "identity-cli: split.csv: " + where + ": \"" + value +
         "\" holds a point, which --decimal=comma reads as neither a decimal mark nor a thousands separator; write "
         "the numbers with a decimal comma and nothing between thousands, or read points as decimal marks with "
         "--decimal=point\n";
}
// The compounds of the real split's first records with their IC50 in nM, as a spreadsheet with
// thousands separators writes them where the decimal mark is a comma (mixed: the first with a comma,
// the second, 1995 nM, with a point between thousands).
const std::string kNanomolar =
    "smiles,split,IC50\nO=S(=O)(Nc1cccs1)c2ccc(Oc3ccccc3c4ccccc4)c(c2)C#N,train,776.2\n"
    "FC(F)(F)c1cccnc1c2ccc(Oc3ccc(cc3C#N)S(=O)(=O)Nc4nccs4)cc2,test,1.995\n";
// One compound in both sets with values that agree, one with values that differ.
const std::string kDuplicates = "smiles,split,v\nCCO,train,5.5\nCCO,test,5.50\nCCN,train,5.5\nCCN,test,6.25\n";

INSTANTIATE_TEST_SUITE_P(
    Columns, DecimalCommaTest,
    ::testing::Values(
        DecimalCase{"quoted decimal commas in a CSV",
                    RealSplit(),
                    Marks::Commas,
                    ',',
                    {kColumn},
                    1,
                    "identity-cli: split.csv: activity column \"activity\": " + kCommas},
        DecimalCase{"bare decimal commas in a TSV",
                    RealSplit(),
                    Marks::Commas,
                    '\t',
                    {kColumn},
                    1,
                    "identity-cli: split.tsv: activity column \"activity\": " + kCommas},
        DecimalCase{"bare decimal commas with a semicolon",
                    RealSplit(),
                    Marks::Commas,
                    ';',
                    {kColumn, "--delimiter=;"},
                    1,
                    "identity-cli: split.csv: activity column \"activity\": " + kCommas},
        DecimalCase{"quoted decimal commas in a CSV read",
                    RealSplit(),
                    Marks::Commas,
                    ',',
                    {kColumn, "--decimal=comma"},
                    0,
                    ""},
        DecimalCase{
            "bare decimal commas in a TSV read", RealSplit(), Marks::Commas, '\t', {kColumn, "--decimal=comma"}, 0, ""},
        DecimalCase{"bare decimal commas with a semicolon read",
                    RealSplit(),
                    Marks::Commas,
                    ';',
                    {kColumn, "--delimiter=;", "--decimal=comma"},
                    0,
                    ""},
        DecimalCase{"points and commas",
                    RealSplit(),
                    Marks::Mixed,
                    ',',
                    {kColumn},
                    1,
                    "identity-cli: split.csv: line 3, activity column \"activity\": " + kCommas},
        DecimalCase{"points and commas read with commas",
                    RealSplit(),
                    Marks::Mixed,
                    ',',
                    {kColumn, "--decimal=comma"},
                    1,
                    PointRefused("line 3, activity column \"activity\"", "5.70")},
        DecimalCase{
            "integers only", RealSplit(), Marks::Commas, ',', {"--activity-column=molregno", "--decimal=comma"}, 0, ""},
        DecimalCase{"labels", RealSplit(), Marks::Commas, ',', {"--activity-column=split", "--decimal=comma"}, 0, ""},
        DecimalCase{"a thousands point",
                    kNanomolar,
                    Marks::Mixed,
                    ',',
                    {"--activity-column=IC50", "--decimal=comma"},
                    1,
                    PointRefused("line 3, activity column \"IC50\"", "1.995")},
        DecimalCase{"duplicates",
                    kDuplicates,
                    Marks::Commas,
                    ',',
                    {"--activity-column=v", "--decimal=comma", "--duplicates", "--format=json"},
                    0,
                    ""}),
    [](const testing::TestParamInfo<DecimalCase>& info) {
      std::string name;
      for (const char c : std::string_view(info.param.name)) name += c == ' ' ? '_' : c;
      return name;
    });

}  // namespace
}  // namespace identity
