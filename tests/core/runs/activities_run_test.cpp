#include "core/runs/activities_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/render/activity_formats.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct HeldCase {
  const char* name;
  ActivityKind kind;
  std::vector<double> numbers;           // NaN for none
  std::vector<std::string> texts;        // empty: none given
  std::vector<std::string> tableFields;  // the same values as a table holds them
};

void PrintTo(const HeldCase& row, std::ostream* out) { *out << row.name; }

class HeldActivitiesTest : public testing::TestWithParam<HeldCase> {};

// Values held in memory, numbers as doubles, give what the same values written in a table give,
// to the last digit and in every text: class names, duplicates and all.
TEST_P(HeldActivitiesTest, GiveWhatATableOfTheSameValuesGives) {
  const HeldCase& row = GetParam();
  const std::size_t count = row.tableFields.size();
  test::MemoryFiles files;
  std::string table = "smiles,split,v\n";
  HeldActivities held{{"held", {}, {}}, {}};
  for (std::size_t i = 0; i < count; ++i) {
    const std::string compound = i % 2 == 0 ? "CCO" : "CCN";
    table += compound + (i % 3 == 0 ? ",test," : ",train,") + row.tableFields[i] + "\n";
    held.split.markers.push_back(i % 3 == 0 ? '*' : '+');
    held.split.compounds.push_back(compound);
  }
  files.files["t.csv"] = table;
  held.columns.push_back({"v", row.numbers, row.texts.empty() ? nullptr : &row.texts});
  ActivitiesSettings settings;
  settings.activities.columns = {"v"};
  settings.activities.kind = row.kind;
  settings.activities.duplicates = true;
  const SplitForms forms(files, {});
  ActivitiesRun fromTable = RunActivities({"t.csv"}, forms, settings, {});
  const ActivitiesRun fromMemory = RunActivities(held, settings, {});
  ASSERT_TRUE(fromTable.diagnostics.empty() || !fromTable.diagnostics[0].refuses);
  fromTable.splits[0].split = "held";
  const DuplicateTerms terms{"text", {}};
  EXPECT_EQ(ActivityOutput(OutputFormat::Json, fromMemory.splits, terms),
            ActivityOutput(OutputFormat::Json, fromTable.splits, terms));
  ASSERT_EQ(fromMemory.diagnostics.size(), fromTable.diagnostics.size());
}

INSTANTIATE_TEST_SUITE_P(
    Values, HeldActivitiesTest,
    testing::Values(HeldCase{"numbers_written_shortest",
                             ActivityKind::Automatic,
                             {0.1, 1e-7, 123456789012345678.0, -0.0, 5e-324, 6.02214076e23, kNaN},
                             {},
                             {"0.1", "1e-07", "1.2345678901234568e+17", "-0", "5e-324", "6.02214076e+23", ""}},
                    HeldCase{"numbers_as_classes", ActivityKind::Class, {1, 2.5, 1, kNaN}, {}, {"1", "2.5", "1.0", ""}},
                    HeldCase{"numbers_shown_as_written",
                             ActivityKind::Class,
                             {1, kNaN, 1, kNaN, kNaN},
                             {"1.0", "a", "1", "", "7"},
                             {"1.0", "a", "1", "", "7"}},
                    HeldCase{"texts_read_as_fields",
                             ActivityKind::Automatic,
                             {kNaN, kNaN, 5.5, kNaN},
                             {" 5 ", "nan", "5.50", "6e1"},
                             {" 5 ", "nan", "5.50", "6e1"}}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST(HeldActivitiesTest, AnInfiniteNumberOrAColumnOfAnotherLengthIsRefused) {
  ActivitiesSettings settings;
  const std::vector<double> numbers{1, std::numeric_limits<double>::infinity()};
  HeldActivities held{{"held", {'+', '*'}, {}}, {{"v", numbers, nullptr}}};
  try {
    RunActivities(held, settings, {});
    FAIL() << "an infinity was read";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "held");
    EXPECT_EQ(error.Message().Text(PlainSettingWords),
              "v[1]: an infinite number; give a finite one, or NaN for a missing value");
  }
  held.split.markers.push_back('+');
  EXPECT_THROW(RunActivities(held, settings, {}), std::invalid_argument);
}

// A split in another form, or a table without a column asked for, refuses the run before any is read.
TEST(TableActivitiesTest, ASplitThatIsNoTableOrLacksAColumnRefusesTheRun) {
  test::MemoryFiles files;
  files.files["t.csv"] = "smiles,split,v\nC,train,1\n";
  files.files["m.txt"] = "+\n";
  const SplitForms forms(files, {});
  ActivitiesSettings settings;
  settings.activities.columns = {"v"};
  const ActivitiesRun other = RunActivities({"t.csv", "m.txt"}, forms, settings, {});
  ASSERT_EQ(other.diagnostics.size(), 1U);
  EXPECT_EQ(other.diagnostics[0].kind, DiagnosticKind::NotATable);
  EXPECT_EQ(other.diagnostics[0].file, "m.txt");
  EXPECT_EQ(other.diagnostics[0].message.Text(PlainSettingWords), "a split in the markers form has no activity column");
  EXPECT_TRUE(other.splits.empty());
  settings.activities.columns = {"v", "w"};
  const ActivitiesRun missing = RunActivities({"t.csv"}, forms, settings, {});
  ASSERT_EQ(missing.diagnostics.size(), 1U);
  EXPECT_EQ(missing.diagnostics[0].kind, DiagnosticKind::MissingColumn);
  EXPECT_TRUE(missing.diagnostics[0].refuses);
  EXPECT_EQ(missing.diagnostics[0].message.Text(PlainSettingWords),
            "no activity column \"w\" among the table's columns: smiles, split, v");
}

}  // namespace
}  // namespace identity
