#pragma once

#include <span>

namespace identity {

// The `fraction` (0 to 1) percentile of sorted, non-empty values, interpolated linearly between the
// two nearest order statistics as NumPy's percentile does by default, to the last bit.
double Percentile(std::span<const double> sorted, double fraction);

}  // namespace identity
