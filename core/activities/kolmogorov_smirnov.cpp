#include "core/activities/kolmogorov_smirnov.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "core/activities/kolmogorov_distribution.h"

namespace identity {
namespace {

constexpr std::size_t kLargestExactSample = 10000;

// The largest distance of the empirical distribution functions, each evaluated just right of every
// value of either sample; as SciPy, D is the larger of the two one-sided distances, the positive
// one on a tie.
double LargestDistance(std::span<const double> first, std::span<const double> second) {
  const double n1 = static_cast<double>(first.size());
  const double n2 = static_cast<double>(second.size());
  double highest = 0, lowest = 0;
  std::size_t i = 0, j = 0;
  while (i < first.size() || j < second.size()) {
    const double value = j == second.size() || (i < first.size() && first[i] <= second[j]) ? first[i] : second[j];
    while (i < first.size() && first[i] <= value) ++i;
    while (j < second.size() && second[j] <= value) ++j;
    const double difference = static_cast<double>(i) / n1 - static_cast<double>(j) / n2;
    highest = std::max(highest, difference);
    lowest = std::min(lowest, difference);
  }
  const double below = std::clamp(-lowest, 0.0, 1.0);
  return below > highest ? below : highest;
}

// P(D >= h / n) for two samples of n values each.
double EqualSizesTail(std::int64_t n, std::int64_t h) {
  double p = 0.0;
  for (std::int64_t k = n / h; k >= 0; --k) {
    double term = 1.0;
    for (std::int64_t j = 0; j < h; ++j) {
      term = static_cast<double>(n - k * h - j) * term / static_cast<double>(n + k * h + j + 1);
    }
    p = term * (1.0 - p);
  }
  return 2 * p;
}

// The share of the lattice paths from (0, 0) to (m, n) that leave the band |x/m - y/n| < h/lcm,
// kept as probabilities column by column over a sliding window, so that nothing overflows.
double UnequalSizesTail(std::int64_t m, std::int64_t n, std::int64_t g, std::int64_t h) {
  if (m < n) std::swap(m, n);
  const std::int64_t mg = m / g;
  const std::int64_t ng = n / g;
  const double hd = static_cast<double>(h), mgd = static_cast<double>(mg);
  std::int64_t minJ = 0;
  std::int64_t maxJ = std::min(static_cast<std::int64_t>(std::ceil(hd / mgd)), n + 1);
  std::int64_t currentLength = maxJ - minJ;
  const std::int64_t lengthA = std::min(2 * maxJ + 2, n + 1);
  std::vector<double> a(static_cast<std::size_t>(lengthA), 1.0);
  std::fill(a.begin() + minJ, a.begin() + maxJ, 0.0);
  for (std::int64_t i = 1; i <= m; ++i) {
    const std::int64_t lastMinJ = minJ, lastLength = currentLength;
    minJ = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(static_cast<double>(ng * i - h) / mgd)) + 1, 0);
    minJ = std::min(minJ, n);
    maxJ = std::min(static_cast<std::int64_t>(std::ceil(static_cast<double>(ng * i + h) / mgd)), n + 1);
    if (maxJ <= minJ) return 1.0;
    double value = minJ == 0 ? 0.0 : 1.0;
    for (std::int64_t jj = 0; jj < maxJ - minJ; ++jj) {
      const std::int64_t j = jj + minJ;
      value = (a[static_cast<std::size_t>(jj + minJ - lastMinJ)] * static_cast<double>(i) +
               value * static_cast<double>(j)) /
              static_cast<double>(i + j);
      a[static_cast<std::size_t>(jj)] = value;
    }
    currentLength = maxJ - minJ;
    if (lastLength > currentLength) {
      std::fill(a.begin() + currentLength, a.begin() + std::min(lastLength, lengthA), 1.0);
    }
  }
  return a[static_cast<std::size_t>(maxJ - minJ - 1)];
}

}  // namespace

KolmogorovSmirnov TwoSampleKolmogorovSmirnov(std::span<const double> first, std::span<const double> second) {
  KolmogorovSmirnov result;
  result.statistic = LargestDistance(first, second);
  const auto n1 = static_cast<std::int64_t>(first.size());
  const auto n2 = static_cast<std::int64_t>(second.size());
  if (std::max(first.size(), second.size()) <= kLargestExactSample) {
    const std::int64_t g = std::gcd(n1, n2);
    const std::int64_t lcm = (n1 / g) * n2;
    const auto h = static_cast<std::int64_t>(std::nearbyint(result.statistic * static_cast<double>(lcm)));
    result.statistic = static_cast<double>(h) / static_cast<double>(lcm);
    if (h == 0) return result;
    const double p = n1 == n2 ? EqualSizesTail(n1, h) : UnequalSizesTail(n1, n2, g, h);
    if (p >= 0 && p <= 1) {
      result.pValue = p;
      return result;
    }
  }
  result.exact = false;
  const double larger = static_cast<double>(std::max(n1, n2)), smaller = static_cast<double>(std::min(n1, n2));
  const double points = std::nearbyint(larger * smaller / (larger + smaller));
  result.pValue = std::clamp(KolmogorovUpperTail(static_cast<std::int64_t>(points), result.statistic), 0.0, 1.0);
  return result;
}

}  // namespace identity
