#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/activities/activity_column.h"
#include "core/activities/kolmogorov_smirnov.h"
#include "core/activities/numeric_summary.h"

namespace identity {

// One set's values: how many, how many missing, and what they are.
struct SetActivities {
  SetCategory category = SetCategory::Training;
  std::uint64_t count = 0;
  std::uint64_t missing = 0;
  NumericSummary numbers;                  // a number column's
  std::vector<std::uint64_t> classCounts;  // a class column's, by class
  // Each class's share of the set's values, as a fraction and as 100 x count / values, which the
  // text prints; empty when the set has no value.
  std::vector<double> classShares;
  std::vector<double> classPercents;
};

// What a modeller is warned of about a held-out set.
enum class ActivityWarning {
  NoValues,             // the set has records but no value: nothing to compare
  OneClassOnly,         // every value of the set is one class
  TrainingClassAbsent,  // a class of training is absent from the set
  BelowTraining,        // values below training's least
  AboveTraining,        // values above training's greatest
};

// A held-out set against training: the values of every set whose role is training, together.
struct HeldOutShift {
  SetCategory category = SetCategory::Calibration;
  // Numbers: the two-sample test and the set's median less training's, when both have values.
  std::optional<KolmogorovSmirnov> test;
  double medianDifference = 0;
  // Classes: half the sum of the shares' absolute differences, and training's classes the set lacks.
  double totalVariation = 0;
  std::vector<std::size_t> absentClasses;
  std::vector<ActivityWarning> warnings;
};

// A column's values by set and each held-out set against training.
struct ColumnActivities {
  bool numeric = true;
  std::vector<std::string> classes;
  std::vector<SetActivities> sets;   // the categories with a record, in order
  std::vector<HeldOutShift> shifts;  // the held-out sets with a record, when training has a value
  bool trainingHasValues = false;
  std::vector<SetCategory> trainingSets;  // the training sets with a value, which the shifts are against
  double trainingLeast = 0;               // of a number column's training values
  double trainingGreatest = 0;
};

ColumnActivities SummariseActivities(const ActivityColumn& column);

}  // namespace identity
