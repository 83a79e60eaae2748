#include "core/numbers/percentile.h"

#include <cmath>
#include <cstddef>

namespace identity {

double Percentile(std::span<const double> sorted, double fraction) {
  const double position = static_cast<double>(sorted.size() - 1) * fraction;
  const double below = std::floor(position);
  const auto index = static_cast<std::size_t>(below);
  const double a = sorted[index];
  if (index + 1 >= sorted.size()) return a;
  const double b = sorted[index + 1];
  const double t = position - below;
  // NumPy's order of operations: from the nearer end, so that t = 1 gives b exactly.
  const double difference = b - a;
  return t >= 0.5 ? b - difference * (1 - t) : a + difference * t;
}

}  // namespace identity
