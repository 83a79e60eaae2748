#include "core/activities/activity_summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <vector>

namespace identity {

namespace {

std::uint64_t Total(const std::vector<std::uint64_t>& counts) {
  return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
}

// The numbers of every training set, sorted together: the one set's own buffer when only one has
// values (as most splits have), else a merged copy.
class TrainingNumbers {
 public:
  explicit TrainingNumbers(const ActivityColumn& column) {
    for (const SetCategory category : kTrainingCategories) {
      const NumberBuffer& numbers = column.numbers[IndexOf(category)];
      if (numbers.empty()) continue;
      if (sorted_.empty()) {
        sorted_ = numbers;
        continue;
      }
      std::vector<double> both(sorted_.size() + numbers.size());
      std::merge(sorted_.begin(), sorted_.end(), numbers.begin(), numbers.end(), both.begin());
      merged_ = std::move(both);
      sorted_ = merged_;
    }
  }
  TrainingNumbers(const TrainingNumbers&) = delete;  // its span may point into its own copy
  TrainingNumbers& operator=(const TrainingNumbers&) = delete;
  std::span<const double> Sorted() const { return sorted_; }

 private:
  std::vector<double> merged_;
  std::span<const double> sorted_;
};

// The count of each class over every training set.
std::vector<std::uint64_t> TrainingClassCounts(const ActivityColumn& column) {
  std::vector<std::uint64_t> counts(column.classes.size());
  for (const SetCategory category : kTrainingCategories)
    for (std::size_t c = 0; c < counts.size(); ++c) counts[c] += column.classCounts[IndexOf(category)][c];
  return counts;
}

void CompareNumbers(std::span<const double> training, std::span<const double> held, HeldOutShift& shift) {
  shift.test = TwoSampleKolmogorovSmirnov(training, held);
  shift.medianDifference = Percentile(held, 0.5) - Percentile(training, 0.5);
  if (held.front() < training.front()) shift.warnings.push_back(ActivityWarning::BelowTraining);
  if (held.back() > training.back()) shift.warnings.push_back(ActivityWarning::AboveTraining);
}

void CompareClasses(const std::vector<std::uint64_t>& training, const std::vector<std::uint64_t>& held,
                    HeldOutShift& shift) {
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
  for (std::size_t index = 0; index < counts.size(); ++index) {
    counts[index] = column.numeric ? column.numbers[index].size() : Total(column.classCounts[index]);
    if (counts[index] + column.missing[index] == 0) continue;
    SetActivities set;
    set.category = CategoryAt(index);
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
  for (const SetCategory category : kTrainingCategories)
    if (counts[IndexOf(category)] != 0) activities.trainingSets.push_back(category);
  activities.trainingHasValues = !activities.trainingSets.empty();
  if (!activities.trainingHasValues) return activities;
  const TrainingNumbers trainingNumbers(column);
  const std::vector<std::uint64_t> trainingClasses =
      column.numeric ? std::vector<std::uint64_t>{} : TrainingClassCounts(column);
  if (column.numeric) {
    activities.trainingLeast = trainingNumbers.Sorted().front();
    activities.trainingGreatest = trainingNumbers.Sorted().back();
  }
  for (const SetCategory category : kHeldOutCategories) {
    const std::size_t index = IndexOf(category);
    if (counts[index] + column.missing[index] == 0) continue;
    HeldOutShift shift;
    shift.category = category;
    if (counts[index] == 0) {
      shift.warnings.push_back(ActivityWarning::NoValues);
    } else if (column.numeric) {
      CompareNumbers(trainingNumbers.Sorted(), column.numbers[index], shift);
    } else {
      CompareClasses(trainingClasses, column.classCounts[index], shift);
    }
    activities.shifts.push_back(std::move(shift));
  }
  return activities;
}

}  // namespace identity
