#include <gtest/gtest.h>

#include "tests/support/cli_runner.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PlotTest, TheTableAsAHeatMapWithItsCountsAxesAndTitle) {
  MemoryFiles files = test::WorkedExampleFiles();
  const CliResult result = RunCli({"--plot", "t.svg", "split1.txt", "split2.txt"}, files);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, test::ReadDataFile("worked_example/results.txt")) << "the report is written as well";
  const std::string& svg = files.files["t.svg"];
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(svg.find(">Sets of split1.txt and split2.txt</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Split 1: split1.txt</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Split 2: split2.txt</text>"), std::string::npos);
  EXPECT_EQ(Occurrences(svg, ">16.7 %</text>"), 6u) << "six cells hold one record of six";
  EXPECT_EQ(Occurrences(svg, ">0.0 %</text>"), 19u);
  EXPECT_EQ(Occurrences(svg, "<rect "), 1u + 25u + 11u + 1u) << "background, cells, totals, scale";
  EXPECT_NE(svg.find("Cohen&apos;s kappa 0.5556"), std::string::npos);
  EXPECT_NE(svg.find("calibration n/a"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(PlotTest, ThePairwiseMatrixAsAHeatMap) {
  MemoryFiles files = test::WorkedExampleFiles();
  const CliResult result = RunCli({"--pairwise", "--plot=p.svg", "split1.txt", "split2.txt", "split1.txt"}, files);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string& svg = files.files["p.svg"];
  EXPECT_NE(svg.find(">Agreement of split1.txt, split2.txt and split1.txt</text>"), std::string::npos);
  EXPECT_EQ(Occurrences(svg, ">100.0 %</text>"), 5u);  // the diagonal, and split 1 against itself twice
  EXPECT_EQ(Occurrences(svg, ">66.7 %</text>"), 4u);
  EXPECT_EQ(Occurrences(svg, ">kappa 0.5556</text>"), 4u);
}

TEST(PlotTest, FileNamesAreMadeSafeForXml) {
  MemoryFiles files = test::WorkedExampleFiles();
  files.files["a&b<\xff>.txt"] = files.files["split2.txt"];
  ASSERT_EQ(RunCli({"--table", "--plot", "t.svg", "split1.txt", "a&b<\xff>.txt"}, files).exitCode, 0);
  EXPECT_NE(files.files["t.svg"].find(">Split 2: a&amp;b&lt;\xef\xbf\xbd&gt;.txt</text>"), std::string::npos);
}

}  // namespace
}  // namespace identity
