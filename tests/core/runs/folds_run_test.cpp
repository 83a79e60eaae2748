/*
 * Compares two fold assignments held in memory, each a fold number per record and a number of
 * folds: a pair that cannot be matched gives a refusal and no comparison.
 */
#include "core/runs/folds_run.h"

#include <gtest/gtest.h>

namespace identity {
namespace {

TEST(FoldsRunTest, RefusesWhatCannotBeMatched) {
  const struct {
    FoldAssignment first, second;
    DiagnosticKind refusal;
    std::string about, message;
  } cases[] = {
      {{{0, 1, 1}, 2}, {{0, 1}, 2}, DiagnosticKind::SizesDiffer, "b", "3 records"},
      {{{0}, 1}, {{0}, kMostMatchedFolds + 1}, DiagnosticKind::TooManyFolds, "b", "1001 folds"},
  };
  for (const auto& c : cases) {
    const FoldsRun run = RunFoldComparison("a", "b", c.first, c.second);
    EXPECT_FALSE(run.comparison);
    // Stops the test before front() is called on diagnostics that may be empty.
    ASSERT_EQ(RefusalOf(run.diagnostics), c.refusal);
    EXPECT_EQ(run.diagnostics.front().file, c.about);
    EXPECT_NE(run.diagnostics.front().message.Text(PlainSettingWords).find(c.message), std::string::npos)
        << run.diagnostics.front().message.Text(PlainSettingWords);
  }
}

TEST(FoldsRunTest, ComparesAssignmentsOfOneLength) {
  // Fold 0 of one is fold 1 of the other, so agreement is full although no number matches.
  const FoldsRun run = RunFoldComparison("a", "b", {{0, 1, 1}, 2}, {{1, 0, 0}, 2});
  ASSERT_TRUE(run.comparison);
  EXPECT_TRUE(run.diagnostics.empty());
  EXPECT_EQ(run.comparison->Agreement(), 1.0);
}

}  // namespace
}  // namespace identity
