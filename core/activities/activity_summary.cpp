#include "core/activities/activity_summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace identity {

namespace {

constexpr int kTraining = 0;
constexpr std::array<int, 2> kHeldOut{2, 3};  // calibration and validation

std::uint64_t Total(const std::vector<std::uint64_t>& counts) {
  return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
}

void CompareNumbers(const ActivityColumn& column, HeldOutShift& shift) {
  const NumberBuffer& training = column.numbers[kTraining];
  const NumberBuffer& held = column.numbers[static_cast<std::size_t>(shift.category)];
  shift.test = TwoSampleKolmogorovSmirnov(training, held);
  shift.medianDifference = Percentile(held, 0.5) - Percentile(training, 0.5);
  if (held.front() < training.front()) shift.warnings.push_back(ActivityWarning::BelowTraining);
  if (held.back() > training.back()) shift.warnings.push_back(ActivityWarning::AboveTraining);
}

void CompareClasses(const ActivityColumn& column, HeldOutShift& shift) {
  const std::vector<std::uint64_t>& training = column.classCounts[kTraining];
  const std::vector<std::uint64_t>& held = column.classCounts[static_cast<std::size_t>(shift.category)];
  const double trainingTotal = static_cast<double>(Total(training));
  const double heldTotal = static_cast<double>(Total(held));
  double distance = 0;
  for (std::size_t c = 0; c < training.size(); ++c) {
    distance += std::abs(static_cast<double>(training[c]) / trainingTotal - static_cast<double>(held[c]) / heldTotal);
    if (training[c] != 0 && held[c] == 0) shift.absentClasses.push_back(c);
  }
  shift.totalVariation = distance / 2;
  if (std::ranges::count_if(held, [](std::uint64_t count) { return count != 0; }) == 1)
    shift.warnings.push_back(ActivityWarning::OneClassOnly);
  if (!shift.absentClasses.empty()) shift.warnings.push_back(ActivityWarning::TrainingClassAbsent);
}

}  // namespace

ColumnActivities SummariseActivities(const ActivityColumn& column) {
  ColumnActivities activities;
  activities.numeric = column.numeric;
  activities.classes = column.classes;
  std::array<std::uint64_t, kCategoryCount> counts{};
  for (int category = 0; category < kCategoryCount; ++category) {
    const auto index = static_cast<std::size_t>(category);
    counts[index] = column.numeric ? column.numbers[index].size() : Total(column.classCounts[index]);
    if (counts[index] + column.missing[index] == 0) continue;
    SetActivities set;
    set.category = category;
    set.count = counts[index];
    set.missing = column.missing[index];
    if (column.numeric) {
      set.numbers = SummariseNumbers(column.numbers[index]);
    } else {
      set.classCounts = column.classCounts[index];
      if (set.count != 0) {
        const auto values = static_cast<double>(set.count);
        for (const std::uint64_t count : set.classCounts) {
          set.classShares.push_back(static_cast<double>(count) / values);
          set.classPercents.push_back(100.0 * static_cast<double>(count) / values);
        }
      }
    }
    activities.sets.push_back(std::move(set));
  }
  activities.trainingHasValues = counts[kTraining] != 0;
  if (!activities.trainingHasValues) return activities;
  for (const int category : kHeldOut) {
    const auto index = static_cast<std::size_t>(category);
    if (counts[index] + column.missing[index] == 0) continue;
    HeldOutShift shift;
    shift.category = category;
    if (counts[index] == 0) {
      shift.warnings.push_back(ActivityWarning::NoValues);
    } else if (column.numeric) {
      CompareNumbers(column, shift);
    } else {
      CompareClasses(column, shift);
    }
    activities.shifts.push_back(std::move(shift));
  }
  return activities;
}

}  // namespace identity
