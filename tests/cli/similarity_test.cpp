#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

const std::string kFingerprint = "\"RDKit Morgan fingerprint, radius 2, 2048 bits\"";

// Split a holds ethanol out as OCC (similarity 1 to the training CCO), toluene (nearest benzene)
// and octanol (nearest ethanol); b&c holds no calibration compound, and a name that XML escapes.
MemoryFiles Splits() {
  MemoryFiles files;
  files.files = {{"a", "+1 CCO\n-2 c1ccccc1\n#3 OCC\n*4 Cc1ccccc1\n.5 CCCl\n*6 CCCCCCCCO\n"},
                 {"b&c", "+1 CCN\n*2 NCC\n"},
                 {"far", "+1 CCO\n*2 c1ccccc1\n"},
                 {"unreadable", "+1 CCO\n*2 C1CC\n#3 OCC\n"},
                 {"held-out", "#1 CCO\n*2 CCN\n"},
                 {"i.json", "{\"train\": [0], \"test\": [1]}"}};
  return files;
}

struct OutputCase {
  std::vector<std::string> options;
  std::string out;
};

TEST(SimilarityTest, TextAndCsvSummariseEachHeldOutSetAndNameTheFingerprint) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::vector<OutputCase> cases{
      {{"--thresholds=1,0.5", "--top=2"},
       "Nearest training compound of each held-out compound, by Tanimoto similarity of RDKit Morgan fingerprint, "
       "radius 2, 2048 bits\n\n"
       "split  set          compounds    mean     min      q1  median      q3     max    ≥0.5      ≥1  same "
       "fingerprint\n"
       "a      calibration          1  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  100.0%  100.0%                 "
       "1\n"
       "a      validation           2  0.3149  0.2727  0.2938  0.3149  0.3360  0.3571    0.0%    0.0%                 "
       "0\n"
       "b&c    calibration          0     n/a     n/a     n/a     n/a     n/a     n/a     n/a     n/a                 "
       "0\n"
       "b&c    validation           1  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  100.0%  100.0%                 "
       "1\n"
       "\na: 6 records, 2 training compounds\n"
       "  the most similar first (2 of 3 held-out compounds):\n"
       "    record  set          compound   training record  training compound  similarity\n"
       "         3  calibration  OCC                      1  CCO                    1.0000\n"
       "         6  validation   CCCCCCCCO                1  CCO                    0.3571\n"
       "\nb&c: 2 records, 1 training compound\n"
       "  the most similar first (1 of 1 held-out compound):\n"
       "    record  set         compound  training record  training compound  similarity\n"
       "         2  validation  NCC                     1  CCN                    1.0000\n"},
      {{"--thresholds=0.5,1", "--format=csv"},
       "split,set,compounds,mean,minimum,lower_quartile,median,upper_quartile,maximum,at_or_above_0.5,at_or_above_1,"
       "same_fingerprint,fingerprint\n"
       "a,calibration,1,1.0,1.0,1.0,1.0,1.0,1.0,1,1,1," +
           kFingerprint +
           "\na,validation,2,0.31493506493506496,0.2727272727272727,0.29383116883116883,0.31493506493506496,"
           "0.336038961038961,0.35714285714285715,0,0,0," +
           kFingerprint + "\nb&c,calibration,0,,,,,,,0,0,0," + kFingerprint +
           "\nb&c,validation,1,1.0,1.0,1.0,1.0,1.0,1.0,1,1,1," + kFingerprint + "\n"},
      {{"--per-compound", "--format=csv"},
       "split,record,set,compound,training_record,training_compound,common_bits,bits,training_bits,similarity,"
       "fingerprint\n"
       "a,3,calibration,OCC,1,CCO,6,6,6,1.0," +
           kFingerprint + "\na,4,validation,Cc1ccccc1,2,c1ccccc1,3,11,3,0.2727272727272727," + kFingerprint +
           "\na,6,validation,CCCCCCCCO,1,CCO,5,13,6,0.35714285714285715," + kFingerprint +
           "\nb&c,2,validation,NCC,1,CCN,6,6,6,1.0," + kFingerprint + "\n"},
  };
  for (const OutputCase& c : cases) {
    MemoryFiles files = Splits();
    std::vector<std::string> args{"--similarity"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"a", "b&c"});
    const CliResult result = RunCli(args, files);
    EXPECT_EQ(result.exitCode, cli_exit::kSuccess) << c.options.back();
    EXPECT_EQ(result.err, "") << c.options.back();
    EXPECT_EQ(result.out, c.out) << c.options.back();
  }
}

// The fingerprint asked for is the one used and named (octanol has 8 bits at radius 1, 13 at 2); a
// held-out set without compounds has no figures; every held-out compound only with --per-compound.
TEST(SimilarityTest, JsonGivesTheFingerprintTheSetsAndTheNearestPairs) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MemoryFiles files = Splits();
  const CliResult result = RunCli({"--similarity", "--format=json", "--fingerprint-radius=1", "--fingerprint-bits=1024",
                                   "--top=1", "--per-compound", "a", "b&c"},
                                  files);
  ASSERT_EQ(result.exitCode, cli_exit::kSuccess) << result.err;
  const auto document = nlohmann::json::parse(result.out);
  EXPECT_EQ(
      document["fingerprint"],
      nlohmann::json::parse(R"({"radius": 1, "bits": 1024, "name": "RDKit Morgan fingerprint, radius 1, 1024 bits"})"));
  EXPECT_EQ(document["thresholds"], nlohmann::json::parse("[0.4, 0.6, 0.8, 0.9, 1.0]"));
  const auto& a = document["splits"][0];
  EXPECT_EQ(a["split"], "a");
  EXPECT_EQ(a["records"], 6);
  EXPECT_EQ(a["training_compounds"], 2);
  EXPECT_EQ(a["sets"][1]["set"], "validation");
  EXPECT_EQ(a["sets"][1]["compounds"], 2);
  EXPECT_EQ(a["sets"][1]["at_or_above"][0],
            nlohmann::json::parse(R"({"threshold": 0.4, "compounds": 1, "share": 0.5})"));
  EXPECT_EQ(a["nearest"], nlohmann::json::parse(R"([{"record": 3, "set": "calibration", "compound": "OCC",
      "training_record": 1, "training_compound": "CCO", "common_bits": 6, "bits": 6, "training_bits": 6,
      "similarity": 1.0}])"));
  ASSERT_EQ(a["per_compound"].size(), 3u);
  EXPECT_EQ(a["per_compound"][2], nlohmann::json::parse(R"({"record": 6, "set": "validation",
      "compound": "CCCCCCCCO", "training_record": 1, "training_compound": "CCO", "common_bits": 5, "bits": 8,
      "training_bits": 6, "similarity": 0.5555555555555556})"));
  EXPECT_FALSE(a.contains("unreadable"));
  const auto& calibration = document["splits"][1]["sets"][0];
  EXPECT_EQ(calibration["compounds"], 0);
  EXPECT_TRUE(calibration["maximum"].is_null());
  EXPECT_TRUE(calibration["at_or_above"][4]["share"].is_null());

  const auto summary = nlohmann::json::parse(RunCli({"--similarity", "--format=json", "a"}, files).out);
  EXPECT_FALSE(summary["splits"][0].contains("per_compound"));
}

TEST(SimilarityTest, ThePlotIsTheCumulativeDistributionOfEachHeldOutSet) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MemoryFiles files = Splits();
  const CliResult result = RunCli({"--similarity", "--plot=s.svg", "--thresholds=0.5,0.9", "a", "b&c"}, files);
  ASSERT_EQ(result.exitCode, cli_exit::kSuccess) << result.err;
  EXPECT_TRUE(result.out.starts_with("Nearest training compound")) << "the summary is written as well";
  const std::string& svg = files.files["s.svg"];
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_NE(svg.find("<title>Nearest training compounds by RDKit Morgan fingerprint, radius 2, 2048 bits</title>"),
            std::string::npos);
  const auto count = [&](const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("<text"), count("</text>"));
  EXPECT_EQ(count("<path "), 3u) << "a curve per held-out set with compounds";
  EXPECT_EQ(count("stroke-dasharray"), 2u) << "a line per threshold";
  // Split a's validation compounds, at 3/11 and 5/14: half of them from x = 3/11 on, all from 5/14.
  EXPECT_NE(svg.find("<path d=\"M96.0 456.0 H248.7 V276.0 H296.0 V96.0 H656.0\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">b&amp;c, calibration (0 compounds)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">a, validation (2 compounds)</text>"), std::string::npos);
}

struct WrongCallCase {
  std::vector<std::string> call;
  std::string err;  // before the hint to --help
};

TEST(SimilarityTest, WrongCalls) {
  const std::vector<WrongCallCase> cases{
      {{"--fingerprint-radius=9"}, "--fingerprint-radius takes a radius from 0 to 8"},
      {{"--fingerprint-bits=1000"}, "--fingerprint-bits takes a multiple of 64 from 64 to 65536 bits"},
      {{"--thresholds=0.4,1.5"},
       "--thresholds takes similarities from 0 to 1 separated by commas, each once (0.4,0.6,0.8)"},
      {{"--max-similarity=-0.1"}, "--max-similarity takes a similarity from 0 to 1"},
      {{"--top=-1"}, "--top takes a number of compounds, 0 or more"},
      {{"--top=18446744073709551615"},
       "--top takes a number of compounds, 0 or more: 18446744073709551615 is too large"},
      {{"--top=-18446744073709551615"}, "--top takes a number of compounds, 0 or more"},
      {{"--fingerprint-radius=99999999999999999999"},
       "--fingerprint-radius takes a radius from 0 to 8: 99999999999999999999 is too large"},
      {{"--compound-identity=smiles"}, "--similarity excludes --compound-identity"},
      {{"--match=compound"}, "--similarity excludes --match"},
  };
  for (const WrongCallCase& c : cases) {
    MemoryFiles files = Splits();
    std::vector<std::string> args = c.call;
    args.insert(args.end(), {"--similarity", "a"});
    const CliResult result = RunCli(args, files);
    EXPECT_EQ(result.exitCode, cli_exit::kWrongCall) << c.call.front();
    EXPECT_EQ(result.err, "identity-cli: " + c.err + "\nTry 'identity-cli --help' for more information.\n");
  }
  MemoryFiles files = Splits();
  const CliResult otherMode = RunCli({"--leakage", "--top=3", "a"}, files);
  EXPECT_EQ(otherMode.exitCode, cli_exit::kWrongCall);
  EXPECT_TRUE(otherMode.err.starts_with("identity-cli: --top applies to --similarity\n")) << otherMode.err;
}

struct LimitCase {
  std::string split;
  std::string limit;
  int exitCode;
  std::string err;
};

TEST(SimilarityTest, MaxSimilarityEndsWithFourWhenAHeldOutCompoundReachesIt) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::vector<LimitCase> cases{
      {"a", "1", cli_exit::kCompoundsDiffer,
       "identity-cli: a: 1 held-out compound has a training compound of similarity 1 or more (--max-similarity): 1 "
       "calibration\n"},
      // Octanol is 5/14 from ethanol: a compound at the limit reaches it.
      {"a", "0.35714285714285715", cli_exit::kCompoundsDiffer,
       "identity-cli: a: 2 held-out compounds have a training compound of similarity 0.35714285714285715 or more "
       "(--max-similarity): 1 calibration, 1 validation\n"},
      {"far", "0.5", cli_exit::kSuccess, ""},
  };
  for (const LimitCase& c : cases) {
    MemoryFiles files = Splits();
    const CliResult result = RunCli({"--similarity", "--max-similarity=" + c.limit, "-o", "out", c.split}, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.limit;
    EXPECT_EQ(result.err, c.err) << c.limit;
    EXPECT_EQ(files.files.count("out"), 1u) << "the results are written whatever the limit";
  }
}

struct ReadingCase {
  std::vector<std::string> call;
  int exitCode;
  std::string err;
  std::string out;  // a part of it; empty for none
};

TEST(SimilarityTest, UnreadableCompoundsAndSplitsWithoutTrainingAreSaid) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::string unreadable = "identity-cli: unreadable: record 2: RDKit cannot read the SMILES \"C1CC\"\n";
  const std::vector<ReadingCase> cases{
      {{"unreadable"}, cli_exit::kInOutError, unreadable, ""},
      {{"--skip-unreadable", "unreadable"},
       cli_exit::kSuccess,
       unreadable + "identity-cli: unreadable: 1 record left out: its compound cannot be read\n",
       "  1 record left out as unreadable\n    record 2  C1CC\n"},
      {{"--skip-unreadable", "--format=json", "unreadable"},
       cli_exit::kSuccess,
       unreadable + "identity-cli: unreadable: 1 record left out: its compound cannot be read\n",
       "\"unreadable\": [\n        {\n          \"record\": 2,\n          \"compound\": \"C1CC\"\n        }\n      ]"},
      {{"--max-atoms=2", "a"},
       cli_exit::kInOutError,
       "identity-cli: a: record 1: the SMILES \"CCO\" has 3 atoms other than hydrogen, more than the limit of 2 "
       "(--max-atoms)\n",
       ""},
      {{"held-out"},
       cli_exit::kInOutError,
       "identity-cli: held-out: no compound is in a training set (+ or -), so the held-out compounds have no training "
       "compound to be near\n",
       ""},
      {{"a", "i.json"},
       cli_exit::kWrongCall,
       "identity-cli: i.json: index lists name no compounds, so this split has none to fingerprint\n"
       "Try 'identity-cli --help' for more information.\n",
       ""},
  };
  for (const ReadingCase& c : cases) {
    MemoryFiles files = Splits();
    std::vector<std::string> args{"--similarity"};
    args.insert(args.end(), c.call.begin(), c.call.end());
    const CliResult result = RunCli(args, files);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.call.front();
    EXPECT_EQ(result.err, c.err) << c.call.front();
    if (c.out.empty()) {
      EXPECT_EQ(result.out, "") << c.call.front();
    } else {
      EXPECT_NE(result.out.find(c.out), std::string::npos) << c.call.front() << "\n" << result.out;
    }
  }
}

TEST(SimilarityTest, WithoutRdkitFingerprintsSaySo) {
  if (MoleculesAvailable()) GTEST_SKIP() << "this build has RDKit";
  MemoryFiles files = Splits();
  const CliResult result = RunCli({"--similarity", "a"}, files);
  EXPECT_EQ(result.exitCode, cli_exit::kWrongCall);
  EXPECT_EQ(result.err,
            "identity-cli: fingerprints need RDKit, and this build has no RDKit\n"
            "Try 'identity-cli --help' for more information.\n");
}

}  // namespace
}  // namespace identity
