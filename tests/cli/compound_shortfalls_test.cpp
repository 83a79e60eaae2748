#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sstream>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"
#include "tests/support/holding_clock.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Two splits whose compounds are all different, as a wrong compound column or spellings compared
// as text give them.
MemoryFiles DisjointSplits() {
  MemoryFiles files;
  files.files = {{"a", "+1 CCO\n*2 CCN\n"}, {"b", "+1 CCC\n*2 CCCl\n"}, {"c", "+1 CCO\n+2 CCN\n"}};
  return files;
}

const std::string kUnmatched =
    "identity-cli: a: 2 compounds are not in b: CCO (record 1), CCN (record 2)\n"
    "identity-cli: b: 2 compounds are not in a: CCC (record 1), CCCl (record 2)\n";

struct NothingPairsCase {
  std::vector<std::string> args;
  std::string tryIdentity;  // what the message says to try beside the compound column
  bool molecules = false;
};

TEST(NothingPairsTest, TwoSplitsWithoutACommonCompoundAreRefusedWithTheUnmatchedListedAndWhatToTry) {
  const std::vector<NothingPairsCase> cases{
      {{}, ", or written otherwise in each split (try --compound-identity=smiles)"},
      {{"--table"}, ", or written otherwise in each split (try --compound-identity=smiles)"},
      {{"--format=json"}, ", or written otherwise in each split (try --compound-identity=smiles)"},
      {{"--format=csv", "--table"}, ", or written otherwise in each split (try --compound-identity=smiles)"},
      {{"--table", "--plot", "plot.svg"}, ", or written otherwise in each split (try --compound-identity=smiles)"},
      {{"--compound-identity=smiles"}, ", or written otherwise in each split (try --compound-identity=standard)", true},
      {{"--compound-identity=standard"}, "", true},
  };
  for (const NothingPairsCase& c : cases) {
    if (c.molecules && !MoleculesAvailable()) continue;
    MemoryFiles files = DisjointSplits();
    std::vector<std::string> args{"--match=compound", "-o", "out"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"a", "b"});
    const CliResult result = RunCli(args, files);
    const std::string name = c.args.empty() ? "report" : c.args.front();
    EXPECT_EQ(result.exitCode, cli_exit::kInOutError) << name;
    EXPECT_EQ(result.err, kUnmatched +
                              "identity-cli: b: no compound of a is in b, so the splits cannot be compared; are the "
                              "compounds read from the right column (--compound-column)" +
                              c.tryIdentity + "?\n")
        << name;
    EXPECT_EQ(result.out, "") << name;
    EXPECT_EQ(files.files.count("out") + files.files.count("plot.svg"), 0u) << name;
  }
}

struct DisjointPairCase {
  std::string format;
  std::string out;
};

TEST(NothingPairsTest, PairwiseMarksAPairWithoutACommonCompoundAndComputesTheRest) {
  const std::vector<DisjointPairCase> cases{
      {"text",
       "Splits, paired by compound (text: the compound's text, byte for byte):\n  1  a  (2 records)\n  2  b  (2 "
       "records)\n  3  c  (2 records)\n\n"
       "Compounds both hold:\n     1  2  3\n  1  2  0  2\n  2  0  2  0\n  3  2  0  2\n\n"
       "Agreement (%):\n         1      2      3\n  1  100.0    n/a   50.0\n  2    n/a  100.0    n/a\n"
       "  3   50.0    n/a  100.0\n\n"
       "Cohen's kappa:\n             1          2          3\n  1     1.0000        n/a     0.0000\n"
       "  2        n/a     1.0000        n/a\n  3     0.0000        n/a  undefined\n"},
      {"csv",
       "split1,split2,records,agreement_percent_text,agreement_percent,kappa_text,kappa,unmatched_split1,"
       "unmatched_split2\na,b,0,n/a,,n/a,,2,2\na,c,2,50.0,50.0,0.0000,0.0,0,0\nb,c,0,n/a,,n/a,,2,2\n"},
  };
  const std::string tryInstead =
      ", so the pair is n/a; are the compounds read from the right column (--compound-column), or written otherwise "
      "in each split (try --compound-identity=smiles)?\n";
  for (const DisjointPairCase& c : cases) {
    MemoryFiles files = DisjointSplits();
    const CliResult result =
        RunCli({"--pairwise", "--match=compound", "--format=" + c.format, "--plot", "plot.svg", "a", "b", "c"}, files);
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << c.format;
    EXPECT_EQ(result.out, c.out) << c.format;
    EXPECT_EQ(result.err, "identity-cli: b: no compound of a is in b" + tryInstead +
                              "identity-cli: c: no compound of b is in c" + tryInstead)
        << c.format;
    EXPECT_EQ(Count(files.files["plot.svg"], "fill=\"#c8c8c8\""), 4u) << "the cells of a, b and b, c, both ways";
    EXPECT_EQ(Count(files.files["plot.svg"], ">no compound in common<"), 4u);
  }
  MemoryFiles files = DisjointSplits();
  const CliResult json = RunCli({"--pairwise", "--match=compound", "--format=json", "a", "b"}, files);
  EXPECT_NE(json.out.find("\"agreement_percent\": [\n    [\n      100.0,\n      null\n    ],"), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"kappa_text\": [\n    [\n      \"1.0000\",\n      \"n/a\"\n    ],"), std::string::npos)
      << json.out;
}

// Split a repeats CCO, split b repeats CS; N is only in b.
MemoryFiles SplitsWithRepeats() {
  MemoryFiles files;
  files.files = {{"a", "+1 CCO\n*2 CCN\n+3 CCO\n#4 CS\n"}, {"b", "+1 CCN\n*2 CCO\n#3 CS\n#4 CS\n-5 N\n"}};
  return files;
}

struct RepeatsCase {
  std::string rule;
  std::vector<std::string> mode;
  std::string out;
  std::string err;
};

TEST(RepeatsTest, FirstPairsEachCompoundsFirstRecordAndDropLeavesRepeatedCompoundsOutSayingHowMany) {
  const std::string header =
      "split1,split2,records,set,n1,n2,naverage,identical,identical_percent_text,identical_percent,"
      "unmatched_split1,unmatched_split2\n";
  const std::string pairwiseHeader =
      "split1,split2,records,agreement_percent_text,agreement_percent,kappa_text,kappa,unmatched_split1,"
      "unmatched_split2\n";
  const std::string firstLeftOut =
      "identity-cli: a: 1 record left out: its compound stands in an earlier record of this split\n"
      "identity-cli: b: 1 record left out: its compound stands in an earlier record of this split\n";
  const std::string dropLeftOut =
      "identity-cli: a: 3 records left out: their compounds stand more than once in a split\n"
      "identity-cli: b: 3 records left out: their compounds stand more than once in a split\n";
  const std::vector<RepeatsCase> cases{
      {"first",
       {"--format=csv"},
       header + "a,b,3,total,3,3,3,1,33.3,33.333333333333336,0,1\na,b,3,training,1,1,1.0,0,0.0,0.0,0,1\n"
                "a,b,3,invisible_training,0,0,0.0,0,0.0,0.0,0,1\na,b,3,calibration,1,1,1.0,1,100.0,100.0,0,1\n"
                "a,b,3,validation,1,1,1.0,0,0.0,0.0,0,1\n",
       firstLeftOut + "identity-cli: b: 1 compound is not in a: N (record 5)\n"},
      {"drop",
       {"--format=csv"},
       header + "a,b,1,total,1,1,1,0,0.0,0.0,0,1\na,b,1,training,0,1,0.5,0,0.0,0.0,0,1\n"
                "a,b,1,invisible_training,0,0,0.0,0,0.0,0.0,0,1\na,b,1,calibration,0,0,0.0,0,0.0,0.0,0,1\n"
                "a,b,1,validation,1,0,0.5,0,0.0,0.0,0,1\n",
       dropLeftOut + "identity-cli: b: 1 compound is not in a: N (record 5)\n"},
      {"first",
       {"--differences"},
       "1\t2\t+\t*\t\"+1 \"\t\"*2 \"\t\"CCO\"\t\"CCO\"\n2\t1\t*\t+\t\"*2 \"\t\"+1 \"\t\"CCN\"\t\"CCN\"\n"
       "\t5\t\t-\t\t\"-5 \"\t\t\"N\"\n",
       firstLeftOut + "identity-cli: b: 1 compound is not in a\n"},
      {"drop",
       {"--differences"},
       "2\t1\t*\t+\t\"*2 \"\t\"+1 \"\t\"CCN\"\t\"CCN\"\n\t5\t\t-\t\t\"-5 \"\t\t\"N\"\n",
       dropLeftOut + "identity-cli: b: 1 compound is not in a\n"},
      {"first",
       {"--pairwise", "--format=csv"},
       pairwiseHeader + "a,b,3,33.3,33.333333333333336,0.0000,0.0,0,1\n",
       firstLeftOut},
      {"drop",
       {"--pairwise", "--format=csv"},
       pairwiseHeader + "a,b,1,0.0,0.0,0.0000,0.0,0,1\n",
       "identity-cli: a: 2 records left out of every pair: their compounds stand more than once in this split\n"
       "identity-cli: b: 2 records left out of every pair: their compounds stand more than once in this split\n"},
  };
  for (const RepeatsCase& c : cases) {
    MemoryFiles files = SplitsWithRepeats();
    std::vector<std::string> args{"--match=compound", "--repeats=" + c.rule};
    args.insert(args.end(), c.mode.begin(), c.mode.end());
    args.insert(args.end(), {"a", "b"});
    const CliResult result = RunCli(args, files);
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << c.rule << " " << c.mode.front();
    EXPECT_EQ(result.out, c.out) << c.rule << " " << c.mode.front();
    EXPECT_EQ(result.err, c.err) << c.rule << " " << c.mode.front();
  }
  MemoryFiles files = SplitsWithRepeats();
  EXPECT_EQ(RunCli({"--match=compound", "--repeats=refuse", "a", "b"}, files).exitCode, cli_exit::kCompoundsDiffer);
}

struct SkipUnreadableCase {
  std::vector<std::string> mode;
  std::string out;  // a part of it
};

TEST(SkipUnreadableTest, UnreadableCompoundsAreListedCountedInTheOutputAndLeftOut) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::string listed =
      "identity-cli: a: record 2: RDKit cannot read the SMILES \"C1CC\"\n"
      "identity-cli: a: 1 record left out: its compound cannot be read\n"
      "identity-cli: b.csv: record 3: RDKit cannot read the SMILES \"((\"\n"
      "identity-cli: b.csv: 1 record left out: its compound cannot be read\n";
  const std::vector<SkipUnreadableCase> cases{
      {{"--match=compound", "--format=json"},
       "  \"records\": 2,\n  \"match\": \"compound\",\n  \"compound_identity\": \"smiles\",\n"
       "  \"compound_identity_definition\": \"RDKit canonical isomeric SMILES\",\n  \"unmatched_split1\": 0,\n  "
       "\"unmatched_split2\": 0,\n  \"unreadable_split1\": 1,\n"
       "  \"unreadable_split2\": 1,\n"},
      {{"--match=compound", "--format=csv"},
       "identical_percent,unmatched_split1,unmatched_split2,unreadable_split1,unreadable_split2\n"
       "a,b.csv,2,total,2,2,2,2,100.0,100.0,0,0,1,1\n"},
      {{"--match=compound", "--table"}, "Cohen's kappa: 1.0000"},
      {{"--match=compound", "--differences"}, ""},
      {{"--match=compound", "--pairwise"},
       "  1  a  (3 records, 1 unreadable)\n  2  b.csv  (3 records, 1 unreadable)\n"},
      {{"--match=compound", "--pairwise", "--format=json"}, "\"split_unreadable\": [\n    1,\n    1\n  ],"},
      {{"--match=compound", "--pairwise", "--format=csv"},
       "unreadable_split1,unreadable_split2\na,b.csv,2,100.0,100.0,1.0000,1.0,0,0,1,1\n"},
      {{"--leakage"},
       "a: 0 of 2 compounds stand in two or more sets; 0 are repeated within one set; 1 record left out as "
       "unreadable\n"},
      {{"--leakage", "--format=json"}, "\"repeated_within_one_set\": 0,\n      \"unreadable\": 1,\n"},
      {{"--leakage", "--format=csv"}, "split,compound,record,set\na,C1CC,2,unreadable\nb.csv,((,3,unreadable\n"},
  };
  for (const SkipUnreadableCase& c : cases) {
    MemoryFiles files;
    files.files = {{"a", "+1 CCO\n+2 C1CC\n*3 CCN\n"}, {"b.csv", "smiles,split\nOCC,train\nNCC,test\n((,valid\n"}};
    std::vector<std::string> args = c.mode;
    args.insert(args.end(),
                {"--compound-identity=smiles", "--skip-unreadable", "--compound-column=smiles", "a", "b.csv"});
    const CliResult result = RunCli(args, files);
    const std::string name = c.mode.back();
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << name;
    EXPECT_NE(result.out.find(c.out), std::string::npos) << name << "\n" << result.out;
    EXPECT_EQ(result.err, listed) << name;
  }
}

struct CheckIdentityCase {
  std::string identity;
  int exitCode;
  std::string out;
};

TEST(CheckCompoundsTest, ComparesTheCompoundsUnderTheIdentityGiven) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::vector<CheckIdentityCase> cases{
      {"text", cli_exit::kCompoundsDiffer, "2\t\"c1ccccc1\"\t\"C1=CC=CC=C1\"\n"},
      {"smiles", cli_exit::kSuccess, "The 3 records of both splits list the same compounds in the same order.\n"},
  };
  for (const CheckIdentityCase& c : cases) {
    MemoryFiles files;
    files.files = {{"a", "+1 CCO\n+2 c1ccccc1\n*3 CCN\n"}, {"b", "#1 CCO\n+2 C1=CC=CC=C1\n+3 CCN\n"}};
    const CliResult result = RunCli({"--check-compounds", "--compound-identity=" + c.identity, "a", "b"}, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.identity;
    EXPECT_EQ(result.out, c.out) << c.identity;
  }
  MemoryFiles files;
  files.files = {{"a", "+1 CCO\n+2 C1CC\n"}, {"b", "+1 CCO\n+2 C1CC\n"}};
  const CliResult unreadable = RunCli({"--check-compounds", "--compound-identity=smiles", "a", "b"}, files);
  EXPECT_EQ(unreadable.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(unreadable.err, "identity-cli: a: record 2: RDKit cannot read the SMILES \"C1CC\"\n");
}

// Files whose output waits until the progress line has been drawn once the splits were read: the
// line's first wait passes once the output is being created (or after a minute, should the run
// fail before), and the line is drawn then.
class OutputOnceTheLineShows : public FileAccess {
 public:
  OutputOnceTheLineShows(const FileAccess& files, std::promise<void>& outputCreated, test::HoldingClock& clock)
      : files_(files), outputCreated_(outputCreated), clock_(clock) {}
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    return files_.OpenForReading(name);
  }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    outputCreated_.set_value();
    clock_.WaitUntilHeld();
    return files_.CreateReplacing(name);
  }

 private:
  const FileAccess& files_;
  std::promise<void>& outputCreated_;
  test::HoldingClock& clock_;
};

TEST(CompoundProgressTest, TheProgressLineCountsTheRecordsReadByCompound) {
  const std::string markersA = "+1 CCO\n*2 CCN\n+3 CS\n#4 N\n", markersB = "+1 CCN\n*2 CCO\n#3 CS\n#4 O\n-5 N\n";
  struct Mode {
    std::vector<std::string> options;
    std::string a, b;
    std::string line = " read, 9 records\r\x1b[K";
  };
  std::vector<Mode> modes{{{"--match=compound"}, markersA, markersB},
                          {{"--match=compound", "--differences"}, markersA, markersB},
                          {{"--match=compound", "--pairwise"}, markersA, markersB},
                          {{"--leakage"}, markersA, markersB},
                          // Not by compound, but read record by record all the same.
                          {{"--activities", "--activity-column=v", "--split-format=table"},
                           "smiles,split,v\nCCO,train,1\nCCN,test,2\nCS,train,3\nN,valid,4\n",
                           "smiles,split,v\nCCN,train,1\nCCO,test,2\nCS,valid,3\nO,valid,4\nN,train,5\n"}};
  if (MoleculesAvailable())
    modes.push_back({{"--similarity"}, markersA, markersB, " read, 9 records, 5 molecules fingerprinted\r\x1b[K"});
  for (const auto& [mode, a, b, line] : modes) {
    MemoryFiles files;
    files.files = {{"a", a}, {"b", b}};
    std::promise<void> outputCreated;
    const std::shared_future<void> created = outputCreated.get_future().share();
    test::HoldingClock clock(1, [created] { created.wait_for(std::chrono::minutes(1)); });
    const OutputOnceTheLineShows slowFiles(files, outputCreated, clock);
    std::istringstream in;
    std::ostringstream out, err;
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"-o", "out", "a", "b"});
    RunIdentityCli(
        args, {.in = in, .out = out, .err = err, .files = slowFiles, .progress = {.enabled = true, .clock = &clock}});
    EXPECT_NE(err.str().find(line), std::string::npos) << mode.back() << ": " << err.str();
  }
}

}  // namespace
}  // namespace identity
