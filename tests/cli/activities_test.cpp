#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// Training 5, 6, 7 and one missing; validation (test) 4.5 and a missing value, below training; calibration
// (valid) 7.5, above it.
const std::string kTable =
    "smiles,split,pIC50,label\nCCO,train,5.0,active\nCCN,train,6.0,inactive\nCCC,train,7.0,active\n"
    "c1ccccc1,train,,inactive\nCCCl,test,4.5,active\nCCBr,valid,7.5,active\nCO,test,NaN,active\n";

CliResult RunOn(const std::vector<std::string>& options, const std::string& table = kTable,
                const std::string& name = "a.csv") {
  MemoryFiles files;
  files.files = {{name, table}};
  std::vector<std::string> args = options;
  args.push_back(name);
  return RunCli(args, files);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> options;
  std::string table;
  std::string fileName;
  int exitCode;
  std::string err;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ActivitiesRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ActivitiesRefusalTest, SaysWhatToDo) {
  const RefusalCase& c = GetParam();
  const CliResult result = RunOn(c.options, c.table, c.fileName);
  EXPECT_EQ(result.exitCode, c.exitCode);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ActivitiesRefusalTest,
    ::testing::Values(
        RefusalCase{"no such column",
                    {"--activities", "--activity-column=pic"},
                    kTable,
                    "a.csv",
                    2,
                    "identity-cli: a.csv: no activity column \"pic\" among the table's columns: smiles, split, pIC50, "
                    "label\nTry 'identity-cli --help' for more information.\n"},
        RefusalCase{"no column named",
                    {"--activities"},
                    kTable,
                    "a.csv",
                    2,
                    "identity-cli: --activities needs --activity-column=NAME\nTry 'identity-cli --help' for more "
                    "information.\n"},
        RefusalCase{"a column option without the mode",
                    {"--leakage", "--activity-column=pIC50"},
                    kTable,
                    "a.csv",
                    2,
                    "identity-cli: --activity-column applies to --activities\nTry 'identity-cli --help' for more "
                    "information.\n"},
        RefusalCase{"a marker file",
                    {"--activities", "--activity-column=pIC50"},
                    "+-#*\n",
                    "a.txt",
                    2,
                    "identity-cli: a.txt: --activities reads tables (.csv, .tsv, or --split-format=table) and folders of "
                    "per-set tables; a split in "
                    "the markers form has no activity column\nTry 'identity-cli --help' for more information.\n"},
        RefusalCase{"a qualified number in a number column",
                    {"--activities", "--activity-column=v"},
                    "smiles,split,v\nC,train,5\nN,test,<4\n",
                    "a.csv",
                    1,
                    "identity-cli: a.csv: line 3, activity column \"v\": \"<4\" is no number where the column's first "
                    "value, \"5\", is one; read every value as a class with --activity-kind=class, or write a "
                    "missing value empty or as NaN\n"},
        RefusalCase{"numbers as too many classes",
                    {"--activities", "--activity-column=v", "--activity-kind=class", "--max-classes=1"},
                    "smiles,split,v\nC,train,5\nN,test,4\n",
                    "a.csv",
                    1,
                    "identity-cli: a.csv: line 3, activity column \"v\": more than 1 classes (the last \"4\"); allow "
                    "more with --max-classes\n"},
        RefusalCase{"a tolerance without duplicates",
                    {"--activities", "--activity-column=pIC50", "--activity-tolerance=1"},
                    kTable,
                    "a.csv",
                    2,
                    "identity-cli: --activity-tolerance applies to --duplicates\nTry 'identity-cli --help' for more "
                    "information.\n"},
        RefusalCase{"a tolerance that is neither a difference nor a ratio",
                    {"--activities", "--activity-column=pIC50", "--duplicates", "--activity-tolerance=0.5x"},
                    kTable,
                    "a.csv",
                    2,
                    "identity-cli: --activity-tolerance takes a difference, at least 0 (0.5), or a ratio, at least 1 "
                    "(3x)\nTry 'identity-cli --help' for more information.\n"},
        RefusalCase{"duplicates by scaffold",
                    {"--activities", "--activity-column=pIC50", "--duplicates", "--compound-identity=scaffold"},
                    kTable,
                    "a.csv",
                    2,
                    "identity-cli: --duplicates groups records by compound: --compound-identity=text, smiles or "
                    "standard\nTry 'identity-cli --help' for more information.\n"},
        RefusalCase{"a ratio of a value not positive",
                    {"--activities", "--activity-column=v", "--duplicates", "--activity-tolerance=3x"},
                    "smiles,split,v\nC,train,0\nC,test,4\n",
                    "a.csv",
                    1,
                    "identity-cli: a.csv: activity column \"v\": a ratio tolerance compares positive values, and "
                    "record 1 (C) holds 0; give an absolute tolerance\n"},
        RefusalCase{"a row too short",
                    {"--activities", "--activity-column=v"},
                    "smiles,split,v\nC,train,5\nN,test\n",
                    "a.csv",
                    1,
                    "identity-cli: a.csv: line 3, activity column \"v\": the row has 2 fields\n"}));

TEST(ActivitiesTest, TextGivesEachSetAndWarnsOfWhatAModellerShouldKnow) {
  const CliResult result = RunOn({"--activities", "--activity-column=pIC50", "--activity-column=label"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "a.csv, activity column \"pIC50\": numbers (quartiles by linear interpolation between order statistics, "
            "as NumPy's percentile; standard deviation of the sample (divided by count - 1))\n"
            "  set                      count   missing       min        Q1    median        Q3       max      mean    "
            "    SD\n"
            "  training                     3         1         5       5.5         6       6.5         7         6    "
            "     1\n"
            "  calibration                  1         0       7.5       7.5       7.5       7.5       7.5       7.5    "
            "     -\n"
            "  validation                   1         1       4.5       4.5       4.5       4.5       4.5       4.5    "
            "     -\n"
            "  against training                D      p-value median shift\n"
            "  calibration                     1          0.5         +1.5\n"
            "  validation                      1          0.5         -1.5\n"
            "  warning: the calibration set reaches above training's greatest value (7.5 > 7)\n"
            "  warning: the validation set reaches below training's least value (4.5 < 5)\n"
            "a.csv, activity column \"label\": 2 classes\n"
            "  set                           count        missing         active       inactive\n"
            "  training                          4              0      2 (50.0%)      2 (50.0%)\n"
            "  calibration                       1              0     1 (100.0%)       0 (0.0%)\n"
            "  validation                        2              0     2 (100.0%)       0 (0.0%)\n"
            "  against training           distance absent classes\n"
            "  calibration                     0.5       inactive\n"
            "  validation                      0.5       inactive\n"
            "  warning: the calibration set holds one class only\n"
            "  warning: the calibration set lacks training's class inactive\n"
            "  warning: the validation set holds one class only\n"
            "  warning: the validation set lacks training's class inactive\n");
}

TEST(ActivitiesTest, JsonAndCsvCarryTheTestAndTheShares) {
  const CliResult json = RunOn({"--activities", "--activity-column=pIC50", "--format=json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto document = nlohmann::json::parse(json.out);
  const auto& shift = document["splits"][0]["columns"][0]["against_training"][0];
  EXPECT_EQ(shift["set"], "calibration");
  EXPECT_EQ(shift["ks_statistic"], 1.0);
  EXPECT_EQ(shift["ks_pvalue"], 0.5);
  EXPECT_EQ(shift["ks_method"], "exact");
  EXPECT_TRUE(document["splits"][0]["columns"][0]["sets"][2]["sd"].is_null());

  const CliResult csv = RunOn({"--activities", "--activity-column=label", "--format=csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_NE(csv.out.find("a.csv,label,training,class_share,inactive,0.5\n"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("a.csv,label,validation,absent_training_class,inactive,\n"), std::string::npos) << csv.out;
}

// Class k of 5,000 has k % 3 + 1 training records and one in validation when k is even: each set's
// classes in the order first seen, with their counts, however many.
TEST(ActivitiesTest, JsonOfThousandsOfClassesGivesEachItsCountInTheOrderFirstSeen) {
  constexpr int kClasses = 5000;
  std::string table = "split,kind\n";
  for (int k = 0; k < kClasses; ++k)
    for (int copy = 0; copy <= k % 3; ++copy) table += "train,k" + std::to_string(k) + "\n";
  for (int k = 0; k < kClasses; k += 2) table += "test,k" + std::to_string(k) + "\n";
  const CliResult json =
      RunOn({"--activities", "--activity-column=kind", "--max-classes=5000", "--format=json"}, table);
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto document = nlohmann::ordered_json::parse(json.out);
  const auto& sets = document["splits"][0]["columns"][0]["sets"];
  ASSERT_EQ(sets.size(), 2u);
  ASSERT_EQ(sets[0]["classes"].size(), std::size_t{kClasses});
  ASSERT_EQ(sets[1]["classes"].size(), std::size_t{kClasses});
  int k = 0;
  for (const auto& [name, figures] : sets[0]["classes"].items()) {
    EXPECT_EQ(name, "k" + std::to_string(k));
    EXPECT_EQ(figures["count"], k % 3 + 1) << name;
    EXPECT_EQ(sets[1]["classes"][name]["count"], k % 2 == 0 ? 1 : 0) << name;
    ++k;
  }
}

// The same compounds written again in other SMILES and as a salt: phenol agrees within training,
// ethanol disagrees across sets under every molecular identity, acetic acid only once the salt is
// standardised, and ethylamine, written the same twice, agrees.
const std::string kRespelled =
    "smiles,split,pIC50\nCCO,train,5.0\nOCC,test,7.0\nc1ccccc1O,train,6.0\nOc1ccccc1,train,6.05\nCCN,train,4.0\n"
    "CCN,valid,4.0\n[Na+].[O-]C(=O)C,train,5\nCC(=O)O,test,9\n";

struct DuplicatesCase {
  const char* identity;
  int exitCode;
  std::string duplicates;  // the output from its duplicates line on
};

void PrintTo(const DuplicatesCase& c, std::ostream* out) { *out << c.identity; }

class ActivityDuplicatesCliTest : public ::testing::TestWithParam<DuplicatesCase> {};

TEST_P(ActivityDuplicatesCliTest, GroupsTheRecordsByTheIdentityAndFailsOnAConflictAcrossSets) {
  const DuplicatesCase& c = GetParam();
  if (c.identity != std::string_view("text") && !MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const CliResult result =
      RunOn({"--activities", "--activity-column=pIC50", "--duplicates",
             std::string("--compound-identity=") + c.identity, "--activity-tolerance=0.1", "--fail-on-conflict"},
            kRespelled);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  const std::size_t from = result.out.find("  duplicates by compound");
  ASSERT_NE(from, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(from), c.duplicates);
}

INSTANTIATE_TEST_SUITE_P(
    Identities, ActivityDuplicatesCliTest,
    ::testing::Values(DuplicatesCase{"text", 0,
                                     "  duplicates by compound (text), agreeing within 0.1: 1 compound has two or more "
                                     "values; 0 disagree, 0 across sets\n"
                                     "  set pair                            compounds   disagree\n"
                                     "  training / calibration                      1          0\n"},
                      DuplicatesCase{"smiles", 4,
                                     "  duplicates by compound (smiles), agreeing within 0.1: 3 compounds have two or "
                                     "more values; 1 disagrees, 1 across sets\n"
                                     "  set pair                            compounds   disagree\n"
                                     "  training / training                         1          0\n"
                                     "  training / calibration                      1          0\n"
                                     "  training / validation                       1          1\n"
                                     "  CCO\ttraining 1: 5.0; validation 2: 7.0\n"},
                      DuplicatesCase{"standard", 4,
                                     "  duplicates by compound (standard), agreeing within 0.1: 4 compounds have two "
                                     "or more values; 2 disagree, 2 across sets\n"
                                     "  set pair                            compounds   disagree\n"
                                     "  training / training                         1          0\n"
                                     "  training / calibration                      1          0\n"
                                     "  training / validation                       2          2\n"
                                     "  CCO\ttraining 1: 5.0; validation 2: 7.0\n"
                                     "  CC(=O)O\ttraining 7: 5; validation 8: 9\n"}));

TEST(ActivityDuplicatesCliTest, ADisagreementWithinOneSetIsListedButFailsNothing) {
  const CliResult result = RunOn({"--activities", "--activity-column=v", "--duplicates", "--fail-on-conflict"},
                                 "smiles,split,v\nC,train,1\nC,train,2\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("  C\ttraining 1: 1; training 2: 2\n"), std::string::npos) << result.out;
}

TEST(ActivityDuplicatesCliTest, TextShowsTheFirstTenAndJsonAndCsvAll) {
  std::string table = "smiles,split,active\n";
  for (int i = 0; i < 11; ++i) {
    const std::string compound = "C" + std::string(static_cast<std::size_t>(i), 'C');
    table += compound + ",train,yes\n" + compound + ",test,no\n";
  }
  const std::vector<std::string> options{"--activities", "--activity-column=active", "--duplicates"};
  const CliResult text = RunOn(options, table);
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("  CCCCCCCCCC\ttraining 19: yes; validation 20: no\n  ... and 1 more (all of them in JSON "
                          "and CSV)\n"),
            std::string::npos)
      << text.out;

  std::vector<std::string> json = options;
  json.push_back("--format=json");
  const auto document = nlohmann::json::parse(RunOn(json, table).out);
  const auto& duplicates = document["splits"][0]["columns"][0]["duplicates"];
  ASSERT_EQ(duplicates["disagreeing"].size(), 11u);
  EXPECT_EQ(duplicates["disagreeing"][10]["compound"], "CCCCCCCCCCC");
  EXPECT_EQ(duplicates["disagreeing"][10]["across_sets"], true);
  EXPECT_EQ(duplicates["disagreeing"][10]["records"][1]["value"], "no");
  EXPECT_EQ(document["compound_identity"], "text");

  std::vector<std::string> csv = options;
  csv.push_back("--format=csv");
  const std::string lines = RunOn(csv, table).out;
  EXPECT_EQ(lines.rfind("split,column,set,measure,class,value,record\n", 0), 0u) << lines;
  EXPECT_NE(lines.find("a.csv,active,training/validation,disagreeing_compounds,,11,\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("a.csv,active,validation,disagreeing_across_sets,CCCCCCCCCCC,no,22\n"), std::string::npos)
      << lines;
}

}  // namespace
}  // namespace identity
