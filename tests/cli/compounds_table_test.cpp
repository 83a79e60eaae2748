/*
 * Checks --leakage, --activities and --similarity on index splits whose compounds come from a
 * separate table given by --compounds, and on folders of per-set tables. The fixture writes kFiles
 * once into a temporary folder that its tests share, and Run makes that folder the current one for
 * the length of a call, so relative names work and come back unchanged in messages. Most calls are
 * rows of a parameter list that one TEST_P checks for exit code, start of the output and complete
 * standard error. The similarity search is a test of its own because it needs RDKit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::CliResult;
using test::RunCli;
using test::TempDir;

// The first six records of tests/data/split_forms/split.csv (record 4 now CCO again), two folds of
// a cross-validation over them, the same folds as an index folder, and a benchmark collection's
// folder of per-set tables made of the same compounds.
const std::map<std::string, std::string> kFiles{
    {"c.csv", "smiles,y\nCCO,5.5\nCCN,6.25\nCCCC,7\nOCCO,4.5\nCCO,5.75\nCC(=O)O,6\n"},
    {"shuffled.csv", "row,smiles,y\n3,OCCO,4.5\n0,CCO,5.5\n5,CC(=O)O,6\n1,CCN,6.25\n4,CCO,5.75\n2,CCCC,7\n"},
    {"folds.json", R"([{"train": [0, 1, 2, 3], "test": [4, 5]}, {"train": [2, 3, 4, 5], "test": [0, 1]}])"},
    {"cv/train.txt", "0\n1\n2\n3\n"},
    {"cv/test.txt", "4\n5\n"},
    {"per/train.csv", "Drug,Y\nCCO,5.5\nCCN,6.25\nCCCC,7\n"},
    {"per/valid.csv", "Drug,Y\nOCCO,4.5\n"},
    {"per/test.csv", "Drug,Y\nCCO,5.75\nCC(=O)O,6\n"},
};

// One call and its outcome. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
struct CallCase {
  const char* name;
  std::vector<std::string> args;  // file names relative to the fixture's folder
  int exitCode;
  std::string outStart;  // the output begins with this
  std::string err;       // the whole of standard error
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name; without it a failed
// test would print the raw bytes of the struct.
void PrintTo(const CallCase& row, std::ostream* out) { *out << row.name; }

// Uses real files instead of a map in memory. The tests share one folder, so a call that wrote
// into it would change the input of later ones.
class CompoundsTableCliTest : public testing::TestWithParam<CallCase> {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir();
    // The subfolders are made before the files, as kFiles has names such as cv/train.txt.
    std::filesystem::create_directories(*dir / "cv");
    std::filesystem::create_directories(*dir / "per");
    for (const auto& [name, bytes] : kFiles) test::WriteFile(*dir / name, bytes);
  }
  // Frees what SetUpTestSuite allocated; a repeated run of the suite allocates a new folder.
  static void TearDownTestSuite() { delete dir; }

  // The call in the fixture's folder, every message naming its files as they were given.
  static CliResult Run(const std::vector<std::string>& args) {
    // The current folder belongs to the whole process, so it is kept and put back for code that
    // runs after the call.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir->Path());
    CliResult result = RunCli(args);
    std::filesystem::current_path(before);
    return result;
  }

  static TempDir* dir;
};

// Null until SetUpTestSuite has run, so Run may only be called from tests of this fixture.
TempDir* CompoundsTableCliTest::dir = nullptr;

const std::string kTryHelp = "Try 'identity-cli --help' for more information.\n";
// Expected when c.csv serves --leakage. The activity calls on the same table expect an empty
// standard error.
const std::string kColumnNote = "identity-cli: c.csv: compounds read from column 1, \"smiles\" (--compound-column names another)\n";

// Only the start of the output is compared. For fold 1 that reaches the median: training has 5.5,
// 6.25, 7 and 4.5, sorted 4.5, 5.5, 6.25, 7, so q1 lies at 0.75 of the way from 4.5 to 5.5, which
// is 5.25, and the median is 5.875. Refused calls have an empty start, which fits any output, so
// the code and the message decide.
TEST_P(CompoundsTableCliTest, RunsEveryFoldOrRefusesTheCall) {
  const CallCase& row = GetParam();
  const CliResult result = Run(row.args);
  EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
  EXPECT_TRUE(result.out.starts_with(row.outStart)) << result.out;
  EXPECT_EQ(result.err, row.err);
}

// Exit code 4 means a leak or conflict was found, 2 a refused call. Indices count from 0 and
// records from 1: fold 1 trains on index 0 and tests on index 4, both CCO, so it reports training
// 1 and validation 5, and fold 2 the reverse. With --compound-id-column the index is looked up in
// row, so CCO of row 0 is still record 1 although it is the second line of shuffled.csv. In per,
// CCO has 5.5 in train and 5.75 in test, which is the conflict.
INSTANTIATE_TEST_SUITE_P(
    Calls, CompoundsTableCliTest,
    testing::Values(
        CallCase{"leakage_of_every_fold",
                 {"--leakage", "--compounds=c.csv", "folds.json"},
                 4,
                 "folds.json:1: 1 of 5 compounds stands in two or more sets; 0 are repeated within one set\n"
                 "  CCO\ttraining 1; validation 5\n"
                 "folds.json:2: 1 of 5 compounds stands in two or more sets; 0 are repeated within one set\n"
                 "  CCO\tvalidation 1; training 5\n",
                 kColumnNote + "identity-cli: folds.json:1: 1 compound stands in two or more sets\n"
                               "identity-cli: folds.json:2: 1 compound stands in two or more sets\n"},
        CallCase{"leakage_of_an_index_folder_by_id",
                 {"--leakage", "--compounds=shuffled.csv", "--compound-id-column=row", "cv"},
                 4,
                 "cv: 1 of 5 compounds stands in two or more sets; 0 are repeated within one set\n"
                 "  CCO\ttraining 1; validation 5\n",
                 "identity-cli: shuffled.csv: compounds read from column 2, \"smiles\" (--compound-column names "
                 "another)\nidentity-cli: cv: 1 compound stands in two or more sets\n"},
        CallCase{"activities_of_every_fold",
                 {"--activities", "--activity-column=y", "--format=csv", "--compounds=c.csv", "folds.json"},
                 0,
                 "split,column,set,measure,class,value\nfolds.json:1,y,training,count,,4\n"
                 "folds.json:1,y,training,missing,,0\nfolds.json:1,y,training,min,,4.5\n"
                 "folds.json:1,y,training,q1,,5.25\nfolds.json:1,y,training,median,,5.875\n",
                 ""},
        CallCase{"activities_of_a_per_set_folder",
                 {"--activities", "--activity-column=Y", "--format=csv", "per"},
                 0,
                 "split,column,set,measure,class,value\nper,Y,training,count,,3\nper,Y,training,missing,,0\n"
                 "per,Y,training,min,,5.5\n",
                 ""},
        CallCase{"duplicates_of_a_per_set_folder",
                 {"--activities", "--activity-column=Y", "--duplicates", "--fail-on-conflict", "-o", "-", "per"},
                 4,
                 "per, activity column \"Y\": numbers",
                 "identity-cli: per: activity column \"Y\": 1 compound's values disagree across sets\n"},
        CallCase{"a_table_given_compounds",
                 {"--leakage", "--compounds=c.csv", "shuffled.csv"},
                 2,
                 "",
                 "identity-cli: shuffled.csv: --compounds gives compounds to index splits (JSON index lists, index "
                 "folders), and this split is a table, which holds its own: leave --compounds out\n" +
                     kTryHelp},
        CallCase{"an_id_column_without_a_table",
                 {"--leakage", "--compound-id-column=row", "folds.json"},
                 2,
                 "",
                 "identity-cli: --compound-id-column names a column of --compounds\n" + kTryHelp},
        CallCase{"compounds_for_a_comparison_by_position",
                 {"--table", "--compounds=c.csv", "folds.json:1", "folds.json:2"},
                 2,
                 "",
                 "identity-cli: --compounds applies to --leakage, --similarity and --activities\n" + kTryHelp},
        CallCase{"an_output_over_the_table",
                 {"--leakage", "--compounds=c.csv", "-o", "c.csv", "folds.json"},
                 2,
                 "",
                 "identity-cli: -o c.csv: the output would overwrite the table of --compounds (c.csv)\n" + kTryHelp},
        CallCase{"a_table_and_a_split_on_standard_input",
                 {"--leakage", "--compounds=-", "-"},
                 2,
                 "",
                 "identity-cli: only one file can be read from standard input: the table of --compounds or a "
                 "split\n" +
                     kTryHelp},
        CallCase{"index_lists_without_a_table",
                 {"--leakage", "folds.json:1"},
                 2,
                 "",
                 "identity-cli: folds.json:1: index lists name no compounds, so this split has none to look for in "
                 "two sets\n" +
                     kTryHelp}),
    [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

// Fingerprints need RDKit: each fold of the file is searched, and named.
TEST_F(CompoundsTableCliTest, SimilarityOfEveryFold) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const CliResult result = Run({"--similarity", "--format=csv", "--compounds=c.csv", "folds.json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The line break in front ties the match to the start of a row. The set called "test" in
  // folds.json is reported as validation, and both folds must have such a row.
  EXPECT_NE(result.out.find("\nfolds.json:1,validation,"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\nfolds.json:2,validation,"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace identity
