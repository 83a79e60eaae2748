#include "core/activities/activity_duplicates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activities/activity_column.h"
#include "core/activities/activity_tolerance.h"

namespace identity {
namespace {

constexpr SetCategory kTraining = SetCategory::Training, kCalibration = SetCategory::Calibration,
                      kValidation = SetCategory::Validation;

struct AgreementCase {
  const char* name;
  std::vector<KeyedActivity> values;
  bool numeric;
  std::string tolerance;
  std::size_t disagreeing;
  bool acrossSets;
};

void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }

class ActivityAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(ActivityAgreementTest, GroupsByCompoundAndAppliesTheTolerance) {
  const AgreementCase& c = GetParam();
  const auto tolerance = ParseActivityTolerance(c.tolerance);
  ASSERT_TRUE(tolerance) << c.tolerance;
  const ActivityDuplicates found = FindActivityDuplicates(c.values, c.numeric, *tolerance);
  ASSERT_EQ(found.disagreeing.size(), c.disagreeing);
  if (c.disagreeing > 0) {
    EXPECT_EQ(found.disagreeing[0].acrossSets, c.acrossSets);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ActivityAgreementTest,
    ::testing::Values(
        AgreementCase{
            "equal numbers agree at 0", {{"A", 1, kTraining, "5"}, {"A", 2, kValidation, "5.0"}}, true, "0", 0, false},
        AgreementCase{"other numbers disagree at 0",
                      {{"A", 1, kTraining, "5"}, {"A", 2, kValidation, "5.1"}},
                      true,
                      "0",
                      1,
                      true},
        // 1.1 - 1.0 is 0.10000000000000009 in doubles.
        AgreementCase{"a decimal difference at the tolerance agrees",
                      {{"A", 1, kTraining, "1.0"}, {"A", 2, kValidation, "1.1"}},
                      true,
                      "0.1",
                      0,
                      false},
        AgreementCase{"beyond the tolerance within one set",
                      {{"A", 1, kTraining, "1.0"}, {"A", 2, kTraining, "1.3"}, {"B", 3, kTraining, "1.3"}},
                      true,
                      "0.2",
                      1,
                      false},
        AgreementCase{"a ratio of 3 agrees at 3x",
                      {{"A", 1, kTraining, "10"}, {"A", 2, kCalibration, "30"}},
                      true,
                      "3x",
                      0,
                      false},
        AgreementCase{"a ratio above 3 disagrees at 3x",
                      {{"A", 1, kTraining, "10"}, {"A", 2, kCalibration, "31"}},
                      true,
                      "3x",
                      1,
                      true},
        AgreementCase{"numbers read as classes by value",
                      {{"A", 1, kTraining, "1"}, {"A", 2, kValidation, "1.0"}},
                      false,
                      "0",
                      0,
                      false},
        AgreementCase{"different classes",
                      {{"A", 1, kTraining, "active"}, {"A", 2, kValidation, "inactive"}},
                      false,
                      "0",
                      1,
                      true},
        AgreementCase{"different compounds are no duplicates",
                      {{"A", 1, kTraining, "active"}, {"B", 2, kValidation, "inactive"}},
                      false,
                      "0",
                      0,
                      false}));

TEST(ActivityDuplicatesTest, CountsEachPairOfSetsWhereTheCompoundStands) {
  // A: training 5 and 5, validation 7: training agrees with itself, not with validation.
  const std::vector<KeyedActivity> values{
      {"A", 1, kTraining, "5"}, {"A", 4, kTraining, "5"}, {"A", 2, kValidation, "7"}, {"B", 3, kCalibration, "1"}};
  const ActivityDuplicates found = FindActivityDuplicates(values, true, {});
  EXPECT_EQ(found.compounds, 1u);
  ASSERT_EQ(found.setPairs.size(), 2u);
  EXPECT_EQ(found.setPairs[0].first, kTraining);
  EXPECT_EQ(found.setPairs[0].second, kTraining);
  EXPECT_EQ(found.setPairs[0].disagreeing, 0u);
  EXPECT_EQ(found.setPairs[1].second, kValidation);
  EXPECT_EQ(found.setPairs[1].disagreeing, 1u);
  ASSERT_EQ(found.disagreeing.size(), 1u);
  ASSERT_EQ(found.disagreeing[0].records.size(), 3u);
  EXPECT_EQ(found.disagreeing[0].records[1].record, 2u);  // in record order
}

TEST(ActivityDuplicatesTest, ARatioOfANumberNotPositiveIsRefused) {
  const std::vector<KeyedActivity> values{{"A", 1, kTraining, "0"}, {"A", 2, kValidation, "5"}};
  EXPECT_THROW(FindActivityDuplicates(values, true, {3, true}), ActivityColumnError);
}

TEST(ActivityToleranceTest, ReadsADifferenceOrARatio) {
  struct Case {
    const char* text;
    bool valid;
    double amount;
    bool ratio;
  };
  for (const Case& c : {Case{"0.5", true, 0.5, false}, Case{"3x", true, 3, true}, Case{"0", true, 0, false},
                        Case{"-1", false, 0, false}, Case{"0.5x", false, 0, false}, Case{"x", false, 0, false},
                        Case{"3X", false, 0, false}, Case{"1,5", false, 0, false}}) {
    const auto tolerance = ParseActivityTolerance(c.text);
    ASSERT_EQ(tolerance.has_value(), c.valid) << c.text;
    if (!tolerance) continue;
    EXPECT_EQ(tolerance->amount, c.amount) << c.text;
    EXPECT_EQ(tolerance->ratio, c.ratio) << c.text;
  }
}

}  // namespace
}  // namespace identity
