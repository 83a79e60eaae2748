/*
 * Runs the command line on small in-memory tables in which some records hold no usable compound,
 * and checks that leakage, compound matching, the compound check, similarity and activities count
 * and report them without treating them as molecules. TableWithMissing builds the input for all
 * but the last test, which has its own table, and kMissingCases supplies the spellings of a
 * missing value. The expected counts and record numbers follow from the fixed order of the
 * records, so adding or moving a record changes the expected texts too. Tests that loop over
 * kIdentities still check text where molecules are unavailable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options/exit_codes.h"
#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// The first records of docs/examples/leaky.csv with two records whose SMILES is missing, one in
// training and one in test, written as a data frame or a spreadsheet writes no value.
struct MissingCase {
  const char* name;
  std::string field;    // as the table writes it
  std::string written;  // as it is read, and listed
};

// Only the quoted empty field is read differently from how it is written: the quotes go and
// nothing is left. The two blanks count as missing as well, yet are listed as two blanks and not
// trimmed to an empty field.
const std::vector<MissingCase> kMissingCases{
    {"an empty field", "", ""}, {"a quoted empty field", "\"\"", ""},
    {"NA", "NA", "NA"},         {"NaN", "NaN", "NaN"},
    {"None", "None", "None"},   {"nan", "nan", "nan"},
    {"#N/A", "#N/A", "#N/A"},   {"NULL", "NULL", "NULL"},
    {"blanks", "  ", "  "},
};

// Its last compound, OCC, is CCO as a molecule; split b holds the compounds of a.csv.
MemoryFiles TableWithMissing(const std::string& field, const std::string& last = "OCC") {
  // The field goes into records 3 (training) and 5 (test) of a.csv, so each set still has a record
  // with a compound. Split b leaves those two out and numbers its four compounds 1 to 4, which
  // means that pairing by compound has to cross record numbers: CCN is record 4 in a.csv and 3 in
  // b.
  MemoryFiles files;
  files.files = {{"a.csv", "smiles,split\nCCO,train\nc1ccccc1,train\n" + field + ",train\nCCN,test\n" + field +
                               ",test\n" + last + ",valid\n"},
                 {"b", "+1 CCO\n+2 c1ccccc1\n*3 CCN\n#4 " + last + "\n"}};
  return files;
}

const std::vector<std::string> kIdentities{"text", "smiles"};

// Comparing compounds as text needs no molecule support, so only the other identity is passed
// over. The loops continue instead of skipping the whole test, which keeps the text half running
// in such a build.
bool Skipped(const std::string& identity) { return identity != "text" && !MoleculesAvailable(); }

TEST(MissingCompoundsTest, AreCountedAndListedInLeakageNeverLeaked) {
  for (const std::string& identity : kIdentities) {
    if (Skipped(identity)) continue;
    for (const MissingCase& c : kMissingCases) {
      const std::string about = std::string(c.name) + " under " + identity;
      const MemoryFiles files = TableWithMissing(c.field);
      const CliResult text = RunCli({"--leakage", "--compound-identity=" + identity, "a.csv"}, files);
      // Under smiles OCC is CCO, which stands in training and validation: the only leak.
      EXPECT_EQ(text.exitCode, identity == "text" ? cli_exit::kSuccess : cli_exit::kCompoundsDiffer)
          << about << text.err;
      // The totals are of distinct compounds, without the missing ones. As text, CCO, c1ccccc1,
      // CCN and OCC make 4 and none stands in two sets; under smiles OCC joins CCO, leaving 3 with
      // 1 leaking. Were the missing value taken for a compound, it would stand in training and
      // test and raise both numbers.
      const std::string counts = identity == "text" ? "0 of 4 compounds stand" : "1 of 3 compounds stands";
      EXPECT_NE(text.out.find("a.csv: " + counts), std::string::npos) << about << text.out;
      EXPECT_NE(text.out.find("; 2 records without a compound\n"), std::string::npos) << about << text.out;
      EXPECT_NE(text.err.find("a.csv: 2 records left out: they hold no compound (records 3, 5)"), std::string::npos)
          << about << text.err;
      const CliResult csv = RunCli({"--leakage", "--compound-identity=" + identity, "--format=csv", "a.csv"}, files);
      // The listing is compared with the value as read, not as written in the table: a quoted
      // empty field gives "a.csv,,3,missing". The two rows are matched as one string, so they must
      // be adjacent and in record order.
      EXPECT_NE(csv.out.find("a.csv," + c.written + ",3,missing\na.csv," + c.written + ",5,missing\n"),
                std::string::npos)
          << about << csv.out;
      const CliResult json = RunCli({"--leakage", "--compound-identity=" + identity, "--format=json", "a.csv"}, files);
      EXPECT_NE(json.out.find("\"missing\": 2,"), std::string::npos) << about << json.out;
    }
  }
}

TEST(MissingCompoundsTest, AreNeverPairedByCompound) {
  for (const std::string& identity : kIdentities) {
    if (Skipped(identity)) continue;
    for (const MissingCase& c : kMissingCases) {
      const std::string about = std::string(c.name) + " under " + identity;
      // CCCl replaces the default OCC because under smiles OCC would be a second CCO within one
      // split. With it the four compounds stay distinct under both identities, and one set of
      // expected numbers serves for both.
      const MemoryFiles files = TableWithMissing(c.field, "CCCl");
      const std::vector<std::string> base{"--match=compound", "--compound-identity=" + identity};
      // Puts the options of one mode and its files after the shared matching options, so the runs
      // below differ only in what they add.
      const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args, files);
      };
      const CliResult json = run({"--format=json", "a.csv", "b"});
      EXPECT_EQ(json.exitCode, cli_exit::kSuccess) << about << json.err;
      EXPECT_NE(json.out.find("\"records\": 4,"), std::string::npos) << about << json.out;
      // All four compounds find their partner, so nothing is unmatched. The two records of a.csv
      // without a compound are counted apart: adding them to unmatched_split1 would make it 2 and
      // report a difference that is not one of compounds.
      EXPECT_NE(json.out.find("\"unmatched_split1\": 0,\n  \"unmatched_split2\": 0,\n  \"missing_split1\": 2,\n"
                              "  \"missing_split2\": 0,"),
                std::string::npos)
          << about << json.out;
      EXPECT_NE(json.err.find("a.csv: 2 records left out: they hold no compound (records 3, 5)"), std::string::npos)
          << about << json.err;
      const CliResult differences = run({"--differences", "a.csv", "b"});
      EXPECT_EQ(differences.exitCode, cli_exit::kSuccess) << about << differences.err;
      // Record 3 of a.csv holds no compound, so no row of the differences may carry 3 as a
      // tab-separated field.
      EXPECT_EQ(differences.out.find("\t3\t"), std::string::npos) << about << differences.out;
      const CliResult pairwise = run({"--pairwise", "a.csv", "b", "a.csv"});
      EXPECT_EQ(pairwise.exitCode, cli_exit::kSuccess) << about << pairwise.err;
      // The heading keeps the full 6 records and names the 2 without a compound beside them, so
      // the total still agrees with the table.
      EXPECT_NE(pairwise.out.find("a.csv  (6 records, 2 without a compound)"), std::string::npos)
          << about << pairwise.out;
    }
  }
}

// Record by record, no compound written two ways is the same list; against a compound it differs.
TEST(MissingCompoundsTest, AgreeWithEachOtherInTheCompoundCheck) {
  for (const std::string& identity : kIdentities) {
    if (Skipped(identity)) continue;
    MemoryFiles files = TableWithMissing("NA");
    // The two tables differ only in how records 3 and 5 write the missing value, NA against an
    // empty field. Comparing the fields as plain text would give two mismatches here.
    files.files["nan.csv"] = TableWithMissing("").files["a.csv"];
    files.files["filled.csv"] = TableWithMissing("CCl").files["a.csv"];
    const std::string identityOption = "--compound-identity=" + identity;
    const CliResult same = RunCli({"--check-compounds", identityOption, "a.csv", "nan.csv"}, files);
    EXPECT_EQ(same.exitCode, cli_exit::kSuccess) << identity << same.err;
    EXPECT_EQ(same.out,
              "The 6 records of both splits list the same compounds in the same order, 2 records without a compound "
              "in each.\n")
        << identity;
    const CliResult other =
        RunCli({"--check-compounds", identityOption, "--format=json", "a.csv", "filled.csv"}, files);
    EXPECT_EQ(other.exitCode, cli_exit::kCompoundsDiffer) << identity << other.err;
    // Here records 3 and 5 have CCl on one side and nothing on the other, which makes the 2
    // mismatches. Only the first split counts them as missing.
    EXPECT_NE(other.out.find("\"mismatches\": 2,"), std::string::npos) << identity << other.out;
    EXPECT_NE(other.out.find("\"missing_split1\": 2,\n  \"missing_split2\": 0\n"), std::string::npos)
        << identity << other.out;
  }
}

// An unreadable SMILES ends the check unless it is skipped; its position is then not compared.
TEST(MissingCompoundsTest, TheCompoundCheckSkipsUnreadableCompoundsWhenAsked) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  // C1CC opens a ring that it never closes, so it is no valid SMILES, but it is not a missing
  // value either. It takes the places of the missing fields, which makes records 3 and 5 the
  // unreadable ones.
  MemoryFiles files = TableWithMissing("C1CC");
  files.files["b.csv"] = TableWithMissing("CCCl").files["a.csv"];
  const std::vector<std::string> check{"--check-compounds", "--compound-identity=smiles", "--format=json", "a.csv",
                                       "b.csv"};
  const CliResult refused = RunCli(check, files);
  EXPECT_EQ(refused.exitCode, cli_exit::kInOutError) << refused.err;
  EXPECT_NE(refused.err.find("a.csv: record 3: RDKit cannot read the SMILES \"C1CC\""), std::string::npos)
      << refused.err;
  std::vector<std::string> skipping = check;
  skipping.insert(skipping.begin(), "--skip-unreadable");
  const CliResult skipped = RunCli(skipping, files);
  EXPECT_EQ(skipped.exitCode, cli_exit::kSuccess) << skipped.err;
  // Records 3 and 5 hold CCCl in b.csv, so comparing them would give 2 mismatches. Leaving out
  // both positions keeps the remaining four records aligned, and those are the same in both files.
  EXPECT_NE(skipped.out.find("\"mismatches\": 0,"), std::string::npos) << skipped.out;
  EXPECT_NE(skipped.out.find("\"unreadable_split1\": 2,\n  \"unreadable_split2\": 0"), std::string::npos)
      << skipped.out;
  EXPECT_NE(skipped.err.find("a.csv: 2 records left out: their compounds cannot be read"), std::string::npos)
      << skipped.err;
}

TEST(MissingCompoundsTest, AreNeverFingerprinted) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  for (const MissingCase& c : kMissingCases) {
    const MemoryFiles files = TableWithMissing(c.field);
    const CliResult text = RunCli({"--similarity", "a.csv"}, files);
    // The table ends in OCC, the same molecule as CCO in training, yet this run succeeds:
    // similarity does not turn that overlap into the failing exit code that leakage gives under
    // smiles.
    EXPECT_EQ(text.exitCode, cli_exit::kSuccess) << c.name << text.err;
    // The 2 training compounds are CCO and c1ccccc1. Record 3 is in training too but adds no third
    // one.
    EXPECT_NE(text.out.find("a.csv: 6 records, 2 training compounds, 2 records without a compound\n"),
              std::string::npos)
        << c.name << text.out;
    const CliResult csv = RunCli({"--similarity", "--per-compound", "--format=csv", "a.csv"}, files);
    // A missing record outside training keeps its row in the listing, marked as missing, so that
    // record 5 does not silently vanish.
    EXPECT_NE(csv.out.find("a.csv,5,missing,"), std::string::npos) << c.name << csv.out;
  }
}

TEST(MissingCompoundsTest, FormNoDuplicateGroupAndUnreadableOnesCanBeSkipped) {
  MemoryFiles files;
  files.files = {{"a.csv", "smiles,split,pIC50\nCCO,train,5\nNA,train,6\n,test,7\nC1CC,test,8\nOCC,test,9\n"}};
  const CliResult text = RunCli({"--activities", "--duplicates", "--activity-column=pIC50", "a.csv"}, files);
  EXPECT_EQ(text.exitCode, cli_exit::kSuccess) << text.err;
  // Grouping the two missing records as one compound would give it the values 6 and 7 across
  // training and test, and so one group that disagrees. As text, CCO and OCC stay apart and C1CC
  // is an ordinary compound, so no group is left.
  EXPECT_NE(
      text.out.find("0 compounds have two or more values; 0 disagree, 0 across sets; 2 records without a compound"),
      std::string::npos)
      << text.out;
  EXPECT_NE(text.err.find("a.csv: 2 records left out: they hold no compound (records 2, 3)"), std::string::npos)
      << text.err;
  // The checks above need no molecules and have already run, so the test ends here normally
  // instead of being reported as skipped.
  if (!MoleculesAvailable()) return;
  const std::vector<std::string> smiles{"--activities", "--duplicates", "--compound-identity=smiles",
                                        "--activity-column=pIC50", "a.csv"};
  const CliResult refused = RunCli(smiles, files);
  EXPECT_EQ(refused.exitCode, cli_exit::kInOutError) << refused.err;
  std::vector<std::string> skipping = smiles;
  skipping.insert(skipping.begin(), "--skip-unreadable");
  const CliResult skipped = RunCli(skipping, files);
  EXPECT_EQ(skipped.exitCode, cli_exit::kSuccess) << skipped.err;
  // Under smiles CCO and OCC become one compound with the values 5 in training and 9 in test: one
  // group, disagreeing and across sets. The unreadable C1CC of record 4 is left out and counted
  // apart from the missing ones.
  EXPECT_NE(skipped.out.find("1 compound has two or more values; 1 disagrees, 1 across sets"), std::string::npos)
      << skipped.out;
  EXPECT_NE(skipped.err.find("a.csv: 1 record left out: its compound cannot be read"), std::string::npos)
      << skipped.err;
}

}  // namespace
}  // namespace identity
