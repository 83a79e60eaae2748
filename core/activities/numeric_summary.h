#pragma once

#include <cstdint>
#include <span>

#include "core/numbers/percentile.h"

namespace identity {

// What the numbers of one set hold. The quartiles and the median interpolate linearly between the
// order statistics, as NumPy's percentile does by default; the standard deviation is the sample
// one (divided by count - 1), NaN below two values, and so are all the others for no value.
struct NumericSummary {
  std::uint64_t count = 0;  // values read, not missing
  double minimum = 0;
  double lowerQuartile = 0;
  double median = 0;
  double upperQuartile = 0;
  double maximum = 0;
  double mean = 0;
  double standardDeviation = 0;
};

// The summary of sorted values.
NumericSummary SummariseNumbers(std::span<const double> sorted);

}  // namespace identity
