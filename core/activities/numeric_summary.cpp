#include "core/activities/numeric_summary.h"

#include <cmath>
#include <limits>

namespace identity {

NumericSummary SummariseNumbers(std::span<const double> sorted) {
  NumericSummary summary;
  summary.count = sorted.size();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (sorted.empty()) {
    summary.minimum = summary.lowerQuartile = summary.median = summary.upperQuartile = summary.maximum = nan;
    summary.mean = summary.standardDeviation = nan;
    return summary;
  }
  summary.minimum = sorted.front();
  summary.maximum = sorted.back();
  summary.lowerQuartile = Percentile(sorted, 0.25);
  summary.median = Percentile(sorted, 0.5);
  summary.upperQuartile = Percentile(sorted, 0.75);
  // In long double, so that ten million values sum without losing the last digits.
  long double sum = 0;
  for (double value : sorted) sum += value;
  const long double mean = sum / static_cast<long double>(sorted.size());
  summary.mean = static_cast<double>(mean);
  if (sorted.size() < 2) {
    summary.standardDeviation = nan;
    return summary;
  }
  long double squares = 0;
  for (double value : sorted) squares += (value - mean) * (value - mean);
  summary.standardDeviation = static_cast<double>(std::sqrt(squares / static_cast<long double>(sorted.size() - 1)));
  return summary;
}

}  // namespace identity
