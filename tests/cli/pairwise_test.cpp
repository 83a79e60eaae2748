#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.h"
#include "tests/support/csv_fields.h"

namespace identity {
namespace {

using nlohmann::json;
using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

// The worked example's two splits and a third one.
MemoryFiles ThreeSplits() {
  MemoryFiles files = test::WorkedExampleFiles();
  files.files["split3.txt"] = "+1 CCO\r\n+2 CCN\r\n+3 CCCC\r\n#4 OCCO\r\n#5 NCCN\r\n+6 CCCl\r\n";
  return files;
}

const std::vector<std::string> kNames{"split1.txt", "split2.txt", "split3.txt"};

TEST(PairwiseTest, TextGivesBothMatrices) {
  MemoryFiles files = ThreeSplits();
  std::vector<std::string> args{"--pairwise"};
  args.insert(args.end(), kNames.begin(), kNames.end());
  const CliResult result = RunCli(args, files);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "Splits, 6 records each:\n"
            "  1  split1.txt\n"
            "  2  split2.txt\n"
            "  3  split3.txt\n"
            "\n"
            "Agreement (%):\n"
            "         1      2      3\n"
            "  1  100.0   66.7   33.3\n"
            "  2   66.7  100.0   16.7\n"
            "  3   33.3   16.7  100.0\n"
            "\n"
            "Cohen's kappa:\n"
            "           1        2        3\n"
            "  1   1.0000   0.5556   0.1429\n"
            "  2   0.5556   1.0000  -0.0714\n"
            "  3   0.1429  -0.0714   1.0000\n");
}

// Each pair agrees with what the two-split modes say of it: the report's Total row and the kappa
// of --table.
TEST(PairwiseTest, EveryPairAgreesWithTheTwoSplitModes) {
  MemoryFiles files = ThreeSplits();
  std::vector<std::string> args{"--pairwise", "--format=json"};
  args.insert(args.end(), kNames.begin(), kNames.end());
  const json matrix = json::parse(RunCli(args, files).out);
  EXPECT_EQ(matrix["splits"], kNames);
  EXPECT_EQ(matrix["records"], 6);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    for (std::size_t j = 0; j < kNames.size(); ++j) {
      const json pair = json::parse(RunCli({"--format=json", "--table", kNames[i], kNames[j]}, files).out);
      EXPECT_EQ(matrix["agreement_percent_text"][i][j], pair["total"]["identical_percent_text"]) << i << j;
      EXPECT_EQ(matrix["agreement_percent"][i][j], pair["total"]["identical_percent"]) << i << j;
      EXPECT_EQ(matrix["kappa"][i][j], pair["kappa"]) << i << j;
      EXPECT_EQ(matrix["kappa_text"][i][j], pair["kappa_text"]) << i << j;
    }
  }
}

TEST(PairwiseTest, CsvHasEachPairOnce) {
  MemoryFiles files = ThreeSplits();
  const auto rows =
      test::CsvRows(RunCli({"--pairwise", "--format=csv", "split1.txt", "split2.txt", "split3.txt"}, files).out);
  EXPECT_EQ(rows,
            (std::vector<std::vector<std::string>>{
                {"split1", "split2", "records", "agreement_percent_text", "agreement_percent", "kappa_text", "kappa"},
                {"split1.txt", "split2.txt", "6", "66.7", "66.66666666666667", "0.5556", "0.5555555555555556"},
                // po = 2/6, pe = 8/36: kappa 1/7.
                {"split1.txt", "split3.txt", "6", "33.3", "33.333333333333336", "0.1429", "0.14285714285714285"},
                // po = 1/6, pe = 8/36: kappa -1/14.
                {"split2.txt", "split3.txt", "6", "16.7", "16.666666666666668", "-0.0714", "-0.07142857142857142"}}));
}

TEST(PairwiseTest, KappaOfASplitWithItselfIsUndefinedWhenItUsesOneCategory) {
  MemoryFiles files;
  files.files = {{"a", "+1 a\n+2 b\n"}, {"b", "+1 a\n-2 b\n"}};
  const json matrix = json::parse(RunCli({"--pairwise", "--format=json", "a", "b"}, files).out);
  EXPECT_EQ(matrix["kappa_text"][0][0], "undefined");
  EXPECT_TRUE(matrix["kappa"][0][0].is_null());
  EXPECT_EQ(matrix["kappa_text"][1][1], "1.0000");
}

}  // namespace
}  // namespace identity
