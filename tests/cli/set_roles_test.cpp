/*
 * Runs the leakage, similarity and activity modes on small tables and checks how the invisible
 * training set counts in each: as a set of its own when compounds are listed or summarised, and as
 * part of training when held-out sets are compared with it. Each row goes through one test body,
 * which holds the table in memory as inv.csv, runs the row's options and searches the output, and
 * the plot where one is asked for, for given parts. The expected figures depend on the table's
 * values one by one, so a changed value means working them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// The invisible training set (inv) holds phenol, the only ring among the training compounds, and
// propane, which the validation set (test) holds again. Trained on: 5, 6 (+) and 9, 7 (-); with the
// training set alone validation's D would be 1 and its 8.5 above training's greatest value.
const std::string kTable =
    "smiles,split,pIC50,label\nCCO,train,5.0,a\nCCN,train,6.0,a\nc1ccccc1O,inv,9.0,b\nCCC,inv,7.0,b\n"
    "c1ccccc1N,test,8.5,a\nCCC,test,7.5,b\nCCCl,valid,4.0,a\n";
// Maps the table's own words to the four sets. Records are counted from the line after the header,
// so propane stands at 4 (invisible training) and at 6 (validation).
const std::string kLabels = "--labels=train=training,inv=invisible,valid=calibration,test=validation";

struct RoleCase {
  const char* name;
  std::vector<std::string> options;
  std::string table;
  bool molecules;  // the run reads molecules, which needs RDKit
  int exitCode;
  std::vector<std::string> inOut;  // each a part of the standard output
  std::vector<std::string> inPlot;
};

// The names of these rows hold spaces and colons, which GoogleTest does not take in a test name,
// so the rows are numbered and this is what shows the name. It is found by argument-dependent
// lookup and has to stay in the namespace of RoleCase.
void PrintTo(const RoleCase& c, std::ostream* out) { *out << c.name; }

class SetRolesTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(SetRolesTest, TheInvisibleTrainingSetIsTrainedOn) {
  const RoleCase& c = GetParam();
  // Skips this row alone; the rows that need no RDKit still run in a build without it.
  if (c.molecules && !MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MemoryFiles files;
  files.files = {{"inv.csv", c.table}};
  std::vector<std::string> args = c.options;
  args.insert(args.begin(), kLabels);
  args.push_back("inv.csv");
  const CliResult result = RunCli(args, files);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  // A part that spans several lines is searched for as one string, so it also checks that those
  // lines follow each other with nothing in between.
  for (const std::string& part : c.inOut) EXPECT_NE(result.out.find(part), std::string::npos) << part << result.out;
  // The run leaves its plot in the MemoryFiles it was given, so the plot is looked up there by the
  // name passed to --plot.
  for (const std::string& part : c.inPlot)
    EXPECT_NE(files.files["p.svg"].find(part), std::string::npos) << part << files.files["p.svg"];
}

// Training and invisible training together hold 5, 6, 7 and 9, median 6.5. Validation (7.5 and
// 8.5, median 8) is shifted by +1.5, and its D is 0.75, as 3 of the 4 training values lie below
// both. In the label column training is half a and half b, so calibration's single a is at
// distance (0.5 + 0.5) / 2 = 0.5. Aniline shares 6 bits with phenol, each having 11: 6 / (11 + 11
// - 6) = 0.375.
INSTANTIATE_TEST_SUITE_P(
    Checks, SetRolesTest,
    ::testing::Values(
        RoleCase{"leakage: a compound in the invisible training and the validation set",
                 {"--leakage"},
                 kTable,
                 false,
                 4,
                 {"inv.csv: 1 of 6 compounds stands in two or more sets; 0 are repeated within one set\n"
                  "  CCC\tinvisible training 4; validation 6\n"},
                 {}},
        RoleCase{
            "similarity: held-out compounds nearest invisible training ones",
            {"--similarity", "--per-compound", "--format=csv"},
            kTable,
            true,
            0,
            {"inv.csv,5,validation,c1ccccc1N,3,c1ccccc1O,6,11,11,0.375,", "inv.csv,6,validation,CCC,4,CCC,4,4,4,1.0,"},
            {}},
        RoleCase{"activities text: a row of its own, and compared with together",
                 {"--activities", "--activity-column=pIC50", "--activity-column=label", "--plot=p.svg"},
                 kTable,
                 false,
                 0,
                 {"  training                     2         0         5      5.25       5.5      5.75         6       "
                  "5.5  0.707107\n"
                  "  invisible training           2         0         7       7.5         8       8.5         9       "
                  "  8   1.41421\n",
                  "  training here is the training and invisible training sets together\n"
                  "  against training                D      p-value median shift\n"
                  "  calibration                     1          0.4         -2.5\n"
                  "  validation                   0.75          0.4         +1.5\n"
                  "  warning: the calibration set reaches below training's least value (4 < 5)\n"
                  "inv.csv, activity column \"label\"",
                  "  invisible training                2              0       0 (0.0%)     2 (100.0%)\n",
                  "  against training           distance absent classes\n"
                  "  calibration                     0.5              b\n"
                  "  validation                        0              -\n"
                  "  warning: the calibration set holds one class only\n"
                  "  warning: the calibration set lacks training's class b\n"},
                 {"<title>invisible training: 2 values, least 7"}},
        RoleCase{"activities JSON",
                 {"--activities", "--activity-column=pIC50", "--format=json"},
                 kTable,
                 false,
                 0,
                 {"\"set\": \"invisible_training\",\n              \"count\": 2,",
                  "\"set\": \"validation\",\n              \"ks_statistic\": 0.75,",
                  "\"median_difference\": 1.5,\n              \"warnings\": []"},
                 {}},
        RoleCase{
            "activities CSV",
            {"--activities", "--activity-column=label", "--format=csv"},
            kTable,
            false,
            0,
            {"inv.csv,label,invisible_training,class_count,b,2\n", "inv.csv,label,validation,total_variation,,0.0\n",
             "inv.csv,label,calibration,absent_training_class,b,\n"},
            {}},
        RoleCase{"activities: the invisible training set alone is training",
                 {"--activities", "--activity-column=v"},
                 "smiles,split,v\nCCO,inv,5\nCCN,inv,6\nCCC,test,7\n",
                 false,
                 0,
                 {"  training here is the invisible training set\n"
                  "  against training                D      p-value median shift\n"
                  "  validation                      1     0.666667         +1.5\n"
                  "  warning: the validation set reaches above training's greatest value (7 > 6)\n"},
                 {}}));

}  // namespace
}  // namespace identity
