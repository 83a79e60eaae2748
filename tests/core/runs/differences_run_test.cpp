/*
 * Compares two marker files position by position through RunPositionDifferences: a callback
 * collects the positions whose markers differ, while an atomic count tells how many records were
 * read. The test then checks the positions, their order and the refusal of splits of different
 * lengths.
 */
#include "core/runs/differences_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "core/forms/split_forms.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

struct PositionCase {
  const char* name;
  std::string first, second;
  std::vector<std::uint64_t> differing;  // the positions handed out, in order
  bool sizesDiffer;
};

void PrintTo(const PositionCase& row, std::ostream* out) { *out << row.name; }

class PositionDifferencesTest : public testing::TestWithParam<PositionCase> {};

// The pairs in different categories are handed out as they are read, the shorter split's all
// before splits of different lengths are refused; every record read is counted.
TEST_P(PositionDifferencesTest, HandsOutEachPairThatDiffersAsItIsRead) {
  const PositionCase& row = GetParam();
  test::MemoryFiles files;
  files.files["a"] = row.first;
  files.files["b"] = row.second;
  const SplitForms splits(files, {});
  std::vector<std::uint64_t> seen;
  // The run adds to this count through the pointer in control, so it has to outlive the call.
  std::atomic<std::uint64_t> read{0};
  RunControl control;
  control.recordsRead = &read;
  const Diagnostics diagnostics = RunPositionDifferences(
      "a", "b", splits,
      [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        EXPECT_NE(first.key.front(), second.key.front()) << position;
        seen.push_back(position);
      },
      control);
  EXPECT_EQ(seen, row.differing);
  if (row.sizesDiffer) {
    ASSERT_EQ(diagnostics.size(), 1U);
    EXPECT_EQ(RefusalOf(diagnostics), DiagnosticKind::SizesDiffer);
    // The second split is named whichever of the two is longer.
    EXPECT_EQ(diagnostics[0].file, "b");
  } else {
    EXPECT_TRUE(diagnostics.empty());
    // The count goes up once per pair, not once for each file's record: two files of four lines
    // give 4.
    EXPECT_EQ(read, static_cast<std::uint64_t>(std::ranges::count(row.first, '\n')));
  }
}

// Positions count from 1: in some_differ the pairs are + +, - *, # # and * x, so 2 and 4 are
// handed out.
INSTANTIATE_TEST_SUITE_P(
    Splits, PositionDifferencesTest,
    testing::Values(PositionCase{"none_differ", "+ a\n- a\n", "+ a\n- a\n", {}, false},
                    PositionCase{"some_differ", "+ a\n- a\n# a\n* a\n", "+ a\n* a\n# a\nx a\n", {2, 4}, false},
                    PositionCase{"second_longer", "+ a\n- a\n", "* a\n- a\n+ a\n", {1}, true},
                    PositionCase{"first_longer", "+ a\n- a\n# a\n", "+ a\n+ a\n", {2}, true}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
