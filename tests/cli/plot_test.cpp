#include <gtest/gtest.h>

#include <vector>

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

// Whether every element the SVG opens is closed in turn: enough of XML's rules to catch a picture
// put together wrong.
bool ElementsNest(const std::string& svg) {
  std::vector<std::string> open;
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    if (end == std::string::npos) return false;
    const std::string tag = svg.substr(at + 1, end - at - 1);
    if (tag.starts_with('?') || tag.ends_with('/')) continue;  // the declaration, an empty element
    const bool closing = tag.starts_with('/');
    const std::size_t from = closing ? 1 : 0;
    const std::string name = tag.substr(from, tag.find(' ', from) - from);
    if (!closing) {
      open.push_back(name);
    } else if (open.empty() || open.back() != name) {
      return false;
    } else {
      open.pop_back();
    }
  }
  return open.empty();
}

// The number value of attribute `name` in the first element of class `kind` from `from` on.
double Attribute(const std::string& svg, const std::string& kind, const std::string& name, std::size_t from = 0) {
  const std::size_t element = svg.find("class=\"" + kind + "\"", from);
  const std::size_t end = svg.find('>', element);
  const std::size_t at = svg.find(" " + name + "=\"", svg.rfind('<', element));
  if (element == std::string::npos || at == std::string::npos || at > end) ADD_FAILURE() << kind << " " << name;
  return std::stod(svg.substr(at + name.size() + 3));
}

const std::string kRandom =
    "split,pIC50,active\ntrain,3,yes\ntrain,0,yes\ntrain,10,no\ntrain,4,yes\ntrain,2,yes\n"
    "test,5,no\ntest,6,no\n";
const std::string kScaffold = "split,pIC50,active\ntrain,1,yes\ntrain,2,no\ntest,8,yes\ntest,,no\n";

TEST(PlotTest, TheActivitiesAsBoxesOfEachSetInAPanelPerSplitOnOneAxis) {
  MemoryFiles files;
  files.files = {{"random.csv", kRandom}, {"scaffold.csv", kScaffold}};
  const CliResult result = RunCli({"--activities", "--activity-column=pIC50", "--activity-column=active",
                                   "--plot=a.svg", "random.csv", "scaffold.csv"},
                                  files);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("random.csv, activity column \"pIC50\"")) << "the summary is written as well";
  const std::string& svg = files.files["a.svg"];
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg;
  EXPECT_TRUE(ElementsNest(svg)) << svg;
  EXPECT_NE(svg.find("<title>Activities of random.csv and scaffold.csv by set</title>"), std::string::npos);
  EXPECT_EQ(Occurrences(svg, "<g class=\"panel\">"), 4u) << "a panel per split and column";
  EXPECT_EQ(Occurrences(svg, "<g class=\"box\">"), 4u) << "a box per set with values";
  EXPECT_EQ(Occurrences(svg, "<g class=\"bar\">"), 4u);

  // Random's training values 0, 2, 3, 4 and 10: the box from 2 to 4, the median at 3 and the
  // whiskers from 0 to 10, on one scale.
  const double boxTop = Attribute(svg, "quartiles", "y");
  const double unit = Attribute(svg, "quartiles", "height") / 2;
  EXPECT_NEAR(Attribute(svg, "median", "y1"), boxTop + unit, 0.1);
  EXPECT_NEAR(Attribute(svg, "whisker", "y1"), boxTop + 4 * unit, 0.2) << "the least value, 0";
  const std::size_t upper = svg.find("class=\"whisker\"") + 1;
  EXPECT_NEAR(Attribute(svg, "whisker", "y2", upper), boxTop - 6 * unit, 0.2) << "the greatest value, 10";
  // Scaffold's validation value 8 on the same axis as random's: 5 units of random above its Q3.
  const std::size_t scaffold = svg.find("<title>scaffold.csv, activity column pIC50</title>");
  ASSERT_NE(scaffold, std::string::npos);
  EXPECT_NEAR(Attribute(svg, "median", "y1", svg.find("<title>validation", scaffold)), boxTop - 4 * unit, 0.2);
  EXPECT_NE(svg.find("<title>validation: 1 value, least 8, lower quartile 8, median 8, upper quartile 8, greatest 8, "
                     "mean 8</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">n = 1, 1 missing</text>"), std::string::npos);

  // Classes: random's training 4 yes to 1 no, its validation no alone.
  const std::size_t bars = svg.find("<title>training: yes 4 (80.0 %), no 1 (20.0 %)</title>");
  ASSERT_NE(bars, std::string::npos) << svg;
  EXPECT_NEAR(Attribute(svg, "share", "height", bars),
              4 * Attribute(svg, "share", "height", svg.find("share", bars) + 1), 0.2);
  EXPECT_NE(svg.find("<title>validation: yes 0 (0.0 %), no 2 (100.0 %)</title>"), std::string::npos);
}

// Twelve classes, more than the plot has colours: a to j, the most frequent, are drawn each in its
// colour in the order first seen; r1 (first of all) and r2 together in grey, and the heading says so.
TEST(PlotTest, AColumnOfMoreClassesThanColoursDrawsTheMostFrequentAndSaysSo) {
  std::string table = "split,kind\ntrain,r1\n";
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})
    table += "train," + std::string(name) + "\ntrain," + name + "\n";
  table += "test,a\ntest,r2\n";
  MemoryFiles files;
  files.files = {{"a.csv", table}};
  const CliResult result =
      RunCli({"--activities", "--activity-column=kind", "--max-classes=12", "--plot=a.svg", "a.csv"}, files);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string& svg = files.files["a.svg"];
  EXPECT_TRUE(ElementsNest(svg)) << svg;
  EXPECT_NE(svg.find(">activity column &quot;kind&quot;: 12 classes, the 10 most frequent drawn, the other 2 "
                     "together in grey</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<title>training: a 2 (9.5 %), b 2 (9.5 %), c 2 (9.5 %), d 2 (9.5 %), e 2 (9.5 %), f 2 (9.5 %), "
                     "g 2 (9.5 %), h 2 (9.5 %), i 2 (9.5 %), j 2 (9.5 %), 2 other classes 1 (4.8 %)</title>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<title>validation: a 1 (50.0 %), b 0 (0.0 %), c 0 (0.0 %), d 0 (0.0 %), e 0 (0.0 %), "
                     "f 0 (0.0 %), g 0 (0.0 %), h 0 (0.0 %), i 0 (0.0 %), j 0 (0.0 %), 2 other classes 1 (50.0 %)"
                     "</title>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(Occurrences(svg, "class=\"share\""), 11u + 2u) << "training's ten and the others, validation's a and r2";
  EXPECT_EQ(Occurrences(svg, "fill=\"#d9d9d9\""), 2u + 1u) << "the others' part of each bar and in the legend";
  EXPECT_NE(svg.find(">2 other classes</text>"), std::string::npos) << "in the legend";
  EXPECT_EQ(svg.find(">r1<"), std::string::npos);
  EXPECT_EQ(svg.find("r2"), std::string::npos);
}

struct AxisCase {
  const char* name;
  std::string first;
  std::string second;
};

// Every box and bar lies in its panel, whatever the values: each coordinate a number within the
// picture, each bar the plot's full height of 220.
TEST(PlotTest, TheActivityAxesHoldAnyValues) {
  const std::string header = "split,pIC50\n";
  const std::vector<AxisCase> cases{
      {"one value", "train,5\n", "train,5\ntest,5\n"},
      {"the largest and the least doubles", "train,1.7976931348623157e308\ntrain,-1.7976931348623157e308\ntest,0\n",
       "train,1e-300\n"},
      {"the largest double alone", "train,1.7976931348623157e308\ntrain,1.7976931348623157e308\n", "train,5\n"},
      {"numbers in one split and classes in the other", "train,1000\ntest,2000\n", "train,high\ntest,low\n"},
  };
  for (const AxisCase& c : cases) {
    MemoryFiles files;
    files.files = {{"a.csv", header + c.first}, {"b.csv", header + c.second}};
    const CliResult result =
        RunCli({"--activities", "--activity-column=pIC50", "--plot=a.svg", "a.csv", "b.csv"}, files);
    ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
    const std::string& svg = files.files["a.svg"];
    EXPECT_TRUE(ElementsNest(svg)) << c.name;
    const double height = std::stod(svg.substr(svg.find(" height=\"") + 9));
    for (const std::string attribute : {" y=\"", " y1=\"", " y2=\"", " height=\""}) {
      for (std::size_t at = svg.find(attribute); at != std::string::npos; at = svg.find(attribute, at + 1)) {
        const double value = std::stod(svg.substr(at + attribute.size()));
        EXPECT_TRUE(value >= 0 && value <= height) << c.name << ":" << svg.substr(at, 20);
      }
    }
    for (std::size_t bar = svg.find("<g class=\"bar\">"); bar != std::string::npos;
         bar = svg.find("<g class=\"bar\">", bar + 1)) {
      double stacked = 0;
      const std::size_t end = svg.find("</g>", bar);
      for (std::size_t share = svg.find("class=\"share\"", bar); share < end;
           share = svg.find("class=\"share\"", share + 1))
        stacked += Attribute(svg, "share", "height", share);
      EXPECT_NEAR(stacked, 220, 0.3) << c.name;
    }
  }
}

}  // namespace
}  // namespace identity
