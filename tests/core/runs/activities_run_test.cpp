/*
 * Checks that activity values give the same JSON output whichever way they reach RunActivities:
 * from columns held in memory, from one table, from index lists with a compounds table, or from a
 * folder of per-set tables. Each parameterised test puts a reference t.csv into memory files, runs
 * both ways with duplicates on, gives the reference run the other's split name and compares the
 * two outputs as text. The other tests cover refusals: bad values held in memory are thrown as
 * exceptions, while splits that cannot supply a column come back as diagnostics.
 */
#include "core/runs/activities_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/render/activity_formats.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One column given twice, as held values and as table fields. The test takes the record count from
// tableFields alone, so numbers and, unless it is empty, texts need exactly as many entries.
struct HeldCase {
  const char* name;
  ActivityKind kind;
  std::vector<double> numbers;           // NaN for none
  std::vector<std::string> texts;        // empty: none given
  std::vector<std::string> tableFields;  // the same values as a table holds them
};

// GoogleTest finds this through the argument's namespace and prints the name when a case fails;
// without it the struct would be shown as raw bytes.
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
    // Compounds alternate while every third row is a test record, so from three records on CCO
    // stands in both sets: row 0 is CCO in test, row 2 CCO in train. That gives the duplicates
    // something to report.
    const std::string compound = i % 2 == 0 ? "CCO" : "CCN";
    table += compound + (i % 3 == 0 ? ",test," : ",train,") + row.tableFields[i] + "\n";
    // The markers have to follow the same i % 3 rule as the table's split column: * for test, +
    // for train.
    held.split.markers.push_back(i % 3 == 0 ? '*' : '+');
    held.split.compounds.push_back(compound);
  }
  files.files["t.csv"] = table;
  // That no texts came with the numbers is told by a null pointer, not by an empty vector. The
  // pointer is to the test's parameter, which outlives the run.
  held.columns.push_back({"v", row.numbers, row.texts.empty() ? nullptr : &row.texts});
  ActivitiesSettings settings;
  settings.activities.columns = {"v"};
  settings.activities.kind = row.kind;
  settings.activities.duplicates = true;
  const SplitForms forms(files, {});
  ActivitiesRun fromTable = RunActivities({"t.csv"}, forms, settings, {});
  const ActivitiesRun fromMemory = RunActivities(held, settings, {});
  // A refused run may hand back no splits, so the test has to stop here before splits[0] is used;
  // a diagnostic that does not refuse is let through.
  ASSERT_TRUE(fromTable.diagnostics.empty() || !fromTable.diagnostics[0].refuses);
  // The two runs name their split differently and the outputs are compared whole, so the name is
  // made equal first.
  fromTable.splits[0].split = "held";
  const DuplicateTerms terms{"text", {}};
  EXPECT_EQ(ActivityOutput(OutputFormat::Json, fromMemory.splits, terms),
            ActivityOutput(OutputFormat::Json, fromTable.splits, terms));
  // Only the number of diagnostics is compared, not their files or messages.
  ASSERT_EQ(fromMemory.diagnostics.size(), fromTable.diagnostics.size());
}

// A NaN with no text matches an empty field. In numbers_as_classes the number 1 is written once as
// 1 and once as 1.0, so both spellings have to give one class. In the two cases with texts some
// numbers are NaN although the text reads as a number, such as 7 or 6e1: the text has to count
// there as the table's field does.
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
  // The infinity is the second value, and the message below calls it v[1]: values are counted from
  // 0.
  const std::vector<double> numbers{1, std::numeric_limits<double>::infinity()};
  HeldActivities held{{"held", {'+', '*'}, {}}, {{"v", numbers, nullptr}}};
  try {
    RunActivities(held, settings, {});
    // FAIL returns from the test at once, so the length check below is not reached if the infinity
    // is accepted.
    FAIL() << "an infinity was read";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "held");
    EXPECT_EQ(error.Message().Text(PlainSettingWords),
              "v[1]: an infinite number; give a finite one, or NaN for a missing value");
  }
  // Three markers now stand against two values; this is expected as std::invalid_argument, where
  // the infinity gave a FileFormatError naming the split.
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
  // t.csv fits and stands first, yet m.txt alone is reported and no split comes back: one that
  // does not fit stops the whole run.
  const ActivitiesRun other = RunActivities({"t.csv", "m.txt"}, forms, settings, {});
  ASSERT_EQ(other.diagnostics.size(), 1U);
  EXPECT_EQ(other.diagnostics[0].kind, DiagnosticKind::NotATable);
  EXPECT_EQ(other.diagnostics[0].file, "m.txt");
  EXPECT_EQ(other.diagnostics[0].message.Text(PlainSettingWords), "a split in the markers form has no activity column");
  EXPECT_TRUE(other.splits.empty());
  // The table has v but not w: the single diagnostic names just the absent column and lists the
  // table's own in file order.
  settings.activities.columns = {"v", "w"};
  const ActivitiesRun missing = RunActivities({"t.csv"}, forms, settings, {});
  ASSERT_EQ(missing.diagnostics.size(), 1U);
  EXPECT_EQ(missing.diagnostics[0].kind, DiagnosticKind::MissingColumn);
  EXPECT_TRUE(missing.diagnostics[0].refuses);
  EXPECT_EQ(missing.diagnostics[0].message.Text(PlainSettingWords),
            "no activity column \"w\" among the table's columns: smiles, split, v");
}

// The first records of tests/data/split_forms/split.csv with a number and a class column, as one
// table, and the same split written as other tools write it.
const std::string kTable =
    "smiles,split,pic50,class\nCCO,train,5.5,a\nCCN,train,6.25,b\nCCCC,test,7,a\nOCCO,val,4.5,b\n"
    "CCO,test,5.5,b\nCC(=O)O,train,,a\n";

// The memory files of one split in another form and the name it is opened by. compounds stays
// empty where the split's files hold the activity columns themselves.
struct OtherFormCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::string split;
  std::optional<CompoundsTableSettings> compounds;
};

void PrintTo(const OtherFormCase& row, std::ostream* out) { *out << row.name; }

class ActivitiesOfOtherFormsTest : public testing::TestWithParam<OtherFormCase> {};

// An index split given its compounds table, and a folder of per-set tables, give what the same
// records in one table give: every figure, classes and duplicates too.
TEST_P(ActivitiesOfOtherFormsTest, GiveWhatTheSameRecordsInOneTableGive) {
  const OtherFormCase& row = GetParam();
  test::MemoryFiles files;
  files.files = row.files;
  // try_emplace leaves a t.csv the case brought untouched. It has to follow the assignment above,
  // which replaces the whole map.
  files.files.try_emplace("t.csv", kTable);  // the folder's records in its own order, where it has one
  ActivitiesSettings settings;
  settings.activities.columns = {"pic50", "class"};
  settings.activities.duplicates = true;
  const SplitForms forms(files, {});
  ActivitiesRun fromTable = RunActivities({"t.csv"}, forms, settings, {});
  const ActivitiesRun other = RunActivities({row.split}, RunSplits(forms, row.compounds), settings, {});
  // The message is built only when the assertion fails, and then there is a first diagnostic to
  // take it from.
  ASSERT_TRUE(other.diagnostics.empty() || !other.diagnostics[0].refuses)
      << other.diagnostics[0].message.Text(PlainSettingWords);
  ASSERT_EQ(other.splits.size(), 1U);
  EXPECT_EQ(other.splits[0].split, row.split);
  fromTable.splits[0].split = row.split;
  const DuplicateTerms terms{"text", {}};
  EXPECT_EQ(ActivityOutput(OutputFormat::Json, other.splits, terms),
            ActivityOutput(OutputFormat::Json, fromTable.splits, terms));
}

// The activities without a split column, in the record order of kTable: row 0 is the first CCO,
// row 4 the second, with the same pic50 but another class.
const std::string kCompounds = "smiles,pic50,class\nCCO,5.5,a\nCCN,6.25,b\nCCCC,7,a\nOCCO,4.5,b\nCCO,5.5,b\nCC(=O)O,,a\n";

// The index lists put records 0, 1 and 5 in train, 2 and 4 in test, 3 in val, as kTable does. With
// the id column the table's order no longer matters: its first row is record 5. In the per-set
// folder each file orders its columns differently, so a column has to be found by name in each.
INSTANTIATE_TEST_SUITE_P(
    Forms, ActivitiesOfOtherFormsTest,
    testing::Values(
        OtherFormCase{"json_index_lists_and_a_table_in_record_order",
                      {{"c.csv", kCompounds}, {"s.json", R"({"train": [0, 1, 5], "test": [2, 4], "val": [3]})"}},
                      "s.json",
                      CompoundsTableSettings{"c.csv"}},
        OtherFormCase{"an_index_folder_and_a_table_by_id",
                      {{"c.csv", "pic50,id,smiles,class\n,5,CC(=O)O,a\n7,2,CCCC,a\n5.5,0,CCO,a\n6.25,1,CCN,b\n"
                                 "4.5,3,OCCO,b\n5.5,4,CCO,b\n"},
                       {"cv/train.txt", "0\n1\n5\n"},
                       {"cv/test.txt", "2\n4\n"},
                       {"cv/val.txt", "3\n"}},
                      "cv",
                      CompoundsTableSettings{"c.csv", "id"}},
        // Set files in name order (test, train, val): the table's records in that order.
        OtherFormCase{"a_folder_of_per_set_tables_with_columns_in_their_own_order",
                      {{"per/test.csv", "smiles,pic50,class\nCCCC,7,a\nCCO,5.5,b\n"},
                       {"per/train.csv", "class,pic50,smiles\na,5.5,CCO\nb,6.25,CCN\na,,CC(=O)O\n"},
                       {"per/val.csv", "smiles,class,pic50\nOCCO,b,4.5\n"},
                       {"t.csv", "smiles,split,pic50,class\nCCCC,test,7,a\nCCO,test,5.5,b\nCCO,train,5.5,a\n"
                                 "CCN,train,6.25,b\nCC(=O)O,train,,a\nOCCO,val,4.5,b\n"}},
                      "per",
                      std::nullopt}),
    [](const testing::TestParamInfo<OtherFormCase>& info) { return std::string(info.param.name); });

// What refuses a split of another form: the file that lacks a column is named, and a split of
// index lists is told where its activities can come from.
TEST(ActivitiesOfOtherFormsTest, ASetFileWithoutTheColumnOrIndexListsAloneRefuseTheRun) {
  test::MemoryFiles files;
  files.files["per/train.csv"] = "smiles,Y\nCCO,5\n";
  // The column here is y while the train file has Y: names that differ only in case are different
  // columns.
  files.files["per/test.csv"] = "smiles,y\nCCN,6\n";
  files.files["s.json"] = R"({"train": [0], "test": [1]})";
  const SplitForms forms(files, {});
  ActivitiesSettings settings;
  settings.activities.columns = {"Y"};
  const ActivitiesRun folder = RunActivities({"per"}, forms, settings, {});
  ASSERT_EQ(folder.diagnostics.size(), 1U);
  EXPECT_EQ(folder.diagnostics[0].kind, DiagnosticKind::MissingColumn);
  EXPECT_EQ(folder.diagnostics[0].file, "per/test.csv");
  EXPECT_EQ(folder.diagnostics[0].message.Text(PlainSettingWords),
            "no activity column \"Y\" among the table's columns: smiles, y");
  const ActivitiesRun lists = RunActivities({"s.json"}, forms, settings, {});
  ASSERT_EQ(lists.diagnostics.size(), 1U);
  EXPECT_EQ(lists.diagnostics[0].kind, DiagnosticKind::NotATable);
  EXPECT_EQ(lists.diagnostics[0].message.Text(PlainSettingWords),
            "a split in the json form has no activity column; give its records theirs with the compounds table");
}

}  // namespace
}  // namespace identity
