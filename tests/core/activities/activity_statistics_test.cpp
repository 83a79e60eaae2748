#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/activities/activity_column.h"
#include "core/activities/activity_summary.h"
#include "core/activities/activity_value.h"
#include "core/activities/kolmogorov_distribution.h"
#include "core/activities/kolmogorov_smirnov.h"
#include "core/activities/numeric_summary.h"
#include "tests/support/random_decimal.h"

namespace identity {
namespace {

// The samples make_ks_samples.py draws, value for value.
std::vector<double> Sample(int size, std::uint64_t seed, std::uint64_t modulus, int shift) {
  std::vector<double> values;
  std::uint64_t state = seed;
  for (int i = 0; i < size; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    values.push_back(static_cast<double>((state >> 33) % modulus) / 1024 + shift / 8.0);
  }
  std::sort(values.begin(), values.end());
  return values;
}

std::vector<std::vector<std::string>> TsvRows(const std::string& name) {
  std::ifstream file(std::string(IDENTITY_TEST_DATA) + "/activities/" + name);
  EXPECT_TRUE(file) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(file, line);  // the header
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

void ExpectNear(double expected, double actual, double tolerance, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what;
  } else {
    EXPECT_NEAR(expected, actual, tolerance) << what;
  }
}

TEST(ActivityStatisticsTest, TwoSampleTestAndSummaryAsScipyAndNumpy) {
  const auto rows = TsvRows("ks_samples.tsv");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const std::vector<double> first =
        Sample(std::stoi(row[0]), std::stoull(row[1]), std::stoull(row[6]), std::stoi(row[2]));
    const std::vector<double> second =
        Sample(std::stoi(row[3]), std::stoull(row[4]), std::stoull(row[6]), std::stoi(row[5]));
    const std::string what = row[0] + " against " + row[3] + " values, seeds " + row[1] + " and " + row[4];
    const KolmogorovSmirnov test = TwoSampleKolmogorovSmirnov(first, second);
    ExpectNear(std::stod(row[7]), test.statistic, 1e-12, what + ": D");
    ExpectNear(std::stod(row[8]), test.pValue, 1e-12, what + ": p-value");
    EXPECT_EQ(test.exact, std::max(first.size(), second.size()) <= 10000) << what;
    const NumericSummary summary = SummariseNumbers(second);
    const double scale = std::max(1.0, std::abs(std::stod(row[12])));
    ExpectNear(std::stod(row[9]), summary.lowerQuartile, 1e-12 * scale, what + ": lower quartile");
    ExpectNear(std::stod(row[10]), summary.median, 1e-12 * scale, what + ": median");
    ExpectNear(std::stod(row[11]), summary.upperQuartile, 1e-12 * scale, what + ": upper quartile");
    ExpectNear(std::stod(row[12]), summary.mean, 1e-12 * scale, what + ": mean");
    ExpectNear(std::stod(row[13]), summary.standardDeviation, 1e-12 * scale, what + ": standard deviation");
  }
}

TEST(ActivityStatisticsTest, KolmogorovTailAsScipyAtEveryMethod) {
  const auto rows = TsvRows("kolmogorov_tail.tsv");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    ExpectNear(std::stod(row[2]), KolmogorovUpperTail(std::stoll(row[0]), std::stod(row[1])), 1e-12,
               "n " + row[0] + ", x " + row[1]);
  }
}

struct FieldCase {
  const char* field;
  ValueForm form;
  double number;
};

void ExpectFieldsRead(std::span<const FieldCase> cases) {
  for (const FieldCase& c : cases) {
    const ActivityValue value = ReadActivityValue(c.field);
    EXPECT_EQ(value.form, c.form) << '"' << c.field << '"';
    if (c.form == ValueForm::Number) {
      EXPECT_EQ(value.number, c.number) << c.field;
    }
  }
}

TEST(ActivityStatisticsTest, ReadsFieldsWithoutLocale) {
  const FieldCase cases[] = {
      {"", ValueForm::Missing, 0},    {"  ", ValueForm::Missing, 0},     {"NaN", ValueForm::Missing, 0},
      {"nan", ValueForm::Missing, 0}, {"-7.2", ValueForm::Number, -7.2}, {"1e-3", ValueForm::Number, 1e-3},
      {"+5", ValueForm::Number, 5},   {" 6.5 ", ValueForm::Number, 6.5}, {".5", ValueForm::Number, 0.5},
      {"7,2", ValueForm::Text, 0},    {"<5", ValueForm::Text, 0},        {">10000", ValueForm::Text, 0},
      {"inf", ValueForm::Text, 0},    {"-inf", ValueForm::Text, 0},      {"1e400", ValueForm::Text, 0},
      {"active", ValueForm::Text, 0}, {"5 nM", ValueForm::Text, 0},      {"0x10", ValueForm::Text, 0},
      {"+", ValueForm::Text, 0},      {"1e-400", ValueForm::Number, 0},  {"-1e-400", ValueForm::Number, -0.0},
  };
  ExpectFieldsRead(cases);
}

// One sign at most, on either path (the short one for plain decimals, from_chars for exponents and
// long digits): a second sign is a typing slip, not a negative number.
TEST(ActivityStatisticsTest, ReadsOneSignAtMost) {
  const FieldCase cases[] = {
      {"+-5", ValueForm::Text, 0},       {"-+5", ValueForm::Text, 0},
      {"++5", ValueForm::Text, 0},       {"--5", ValueForm::Text, 0},
      {"+-.7", ValueForm::Text, 0},      {"+-5e3", ValueForm::Text, 0},
      {"1e+-5", ValueForm::Text, 0},     {"+-1234567890123456789", ValueForm::Text, 0},
      {"+5", ValueForm::Number, 5},      {"-5", ValueForm::Number, -5},
      {"+.7", ValueForm::Number, 0.7},   {"-.7", ValueForm::Number, -0.7},
      {"-5e3", ValueForm::Number, -5e3}, {"+5e-3", ValueForm::Number, 5e-3},
  };
  ExpectFieldsRead(cases);
}

// Below the least double the nearest double is zero, as 4.9e-324's is the least, however the
// digits and the exponent place the number; above the greatest there is none.
TEST(ActivityStatisticsTest, ReadsNumbersBelowTheLeastDoubleAsZero) {
  const FieldCase cases[] = {
      {"4.9e-324", ValueForm::Number, 4.9e-324},
      {"100e-326", ValueForm::Number, 0},
      {"0.0001e-320", ValueForm::Number, 0},
      {"1e-99999999999999999999", ValueForm::Number, 0},
      {"1e99999999999999999999", ValueForm::Text, 0},
      {"0.0000000000000001e325", ValueForm::Text, 0},
  };
  ExpectFieldsRead(cases);
}

// The short path for plain decimals against from_chars, bit for bit: digits on either side of the
// point, 1 to 18 of them (past the 15 the short path takes), signs, leading and trailing zeros.
TEST(ActivityStatisticsTest, ReadsDecimalsAsTheNearestDoubleAsFromCharsDoes) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    const std::string text = test::RandomDecimal(random);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const ActivityValue value = ReadActivityValue(text);
    ASSERT_EQ(value.form, ValueForm::Number) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value.number), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

// Each value with the index of its category.
ActivityColumn ReadColumn(ActivityKind kind, std::size_t maxClasses,
                          const std::vector<std::pair<int, std::string>>& values) {
  ActivityColumnReader reader(kind, maxClasses);
  for (const auto& [category, field] : values) reader.Add(CategoryAt(static_cast<std::size_t>(category)), field);
  return reader.Finish();
}

TEST(ActivityStatisticsTest, RefusesColumnsThatWouldBeMisread) {
  struct Case {
    const char* what;
    ActivityKind kind;
    std::vector<std::pair<int, std::string>> values;
    const char* message;
  };
  const Case cases[] = {
      {"a qualified number in a number column",
       ActivityKind::Automatic,
       {{0, "5.1"}, {0, ""}, {2, "<5"}},
       "\"<5\" is no number where the column's first value, \"5.1\", is one; read every value as a class with the "
       "activity kind class, or write a missing value empty or as NaN"},
      {"a number in a class column",
       ActivityKind::Automatic,
       {{0, "active"}, {2, "1"}},
       "\"1\" is a number where the column's first value, \"active\", is none; read every value as a class with the "
       "activity kind class, or write a missing value empty or as NaN"},
      {"more classes than allowed",
       ActivityKind::Class,
       {{0, "1"}, {0, "2"}, {0, "1.0"}, {3, "3"}},
       "more than 2 classes (the last \"3\"); allow more with the class limit"},
  };
  for (const Case& c : cases) {
    try {
      ReadColumn(c.kind, 2, c.values);
      ADD_FAILURE() << c.what << ": read";
    } catch (const ActivityColumnError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
  }
}

TEST(ActivityStatisticsTest, NumbersReadAsClassesByValue) {
  const ActivityColumn column =
      ReadColumn(ActivityKind::Class, 10, {{0, "1"}, {0, "0"}, {0, "1.0"}, {3, "0.0"}, {3, "NaN"}});
  EXPECT_FALSE(column.numeric);
  EXPECT_EQ(column.classes, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(column.classCounts[0], (std::vector<std::uint64_t>{2, 1}));
  EXPECT_EQ(column.classCounts[3], (std::vector<std::uint64_t>{0, 1}));
  EXPECT_EQ(column.missing[3], 1u);
}

TEST(ActivityStatisticsTest, ClassSharesAgainstTraining) {
  // Training: a a b b; calibration: a a a b (a quarter of the shares moved); validation: a only.
  const ActivityColumn column = ReadColumn(
      ActivityKind::Automatic, 10,
      {{0, "a"}, {0, "a"}, {0, "b"}, {0, "b"}, {2, "a"}, {2, "a"}, {2, "a"}, {2, "b"}, {3, "a"}, {3, "a"}, {3, ""}});
  const ColumnActivities activities = SummariseActivities(column);
  ASSERT_EQ(activities.shifts.size(), 2u);
  EXPECT_DOUBLE_EQ(activities.shifts[0].totalVariation, 0.25);
  EXPECT_TRUE(activities.shifts[0].warnings.empty());
  EXPECT_DOUBLE_EQ(activities.shifts[1].totalVariation, 0.5);
  EXPECT_EQ(activities.shifts[1].absentClasses, (std::vector<std::size_t>{1}));
  EXPECT_EQ(activities.shifts[1].warnings,
            (std::vector<ActivityWarning>{ActivityWarning::OneClassOnly, ActivityWarning::TrainingClassAbsent}));
  EXPECT_EQ(activities.sets.back().missing, 1u);
}

TEST(ActivityStatisticsTest, WarnsOfNumbersOutsideTrainingAndOfSetsWithoutValues) {
  const ActivityColumn column =
      ReadColumn(ActivityKind::Automatic, 10,
                 {{0, "5"}, {0, "6"}, {0, "7"}, {2, "4.5"}, {2, "7.5"}, {3, "NaN"}, {3, ""}, {1, "6"}});
  const ColumnActivities activities = SummariseActivities(column);
  ASSERT_EQ(activities.sets.size(), 4u);
  ASSERT_EQ(activities.shifts.size(), 2u);
  EXPECT_EQ(activities.shifts[0].warnings,
            (std::vector<ActivityWarning>{ActivityWarning::BelowTraining, ActivityWarning::AboveTraining}));
  EXPECT_DOUBLE_EQ(activities.shifts[0].medianDifference, 0.0);
  EXPECT_EQ(activities.shifts[1].warnings, (std::vector<ActivityWarning>{ActivityWarning::NoValues}));
  EXPECT_FALSE(activities.shifts[1].test.has_value());
}

}  // namespace
}  // namespace identity
