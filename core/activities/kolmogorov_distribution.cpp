#include "core/activities/kolmogorov_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace identity {
namespace {

constexpr double kLogTwoPi = 1.8378770664093454835606594728112;
// Intermediate results are rescaled by 2^128 to stay within the range of a double.
constexpr int kScaleExponent = 128;
const double kScaleUp = std::ldexp(1.0, kScaleExponent);
const double kScaleDown = std::ldexp(1.0, -kScaleExponent);

double ClipProbability(double p) { return std::clamp(p, 0.0, 1.0); }

// log(n!) - (n + 1/2) log n + n - log(sqrt(2 pi)), the error of Stirling's formula.
double StirlingError(double n) {
  if (n <= 15) {
    if (n == 0) return 0;
    const long double value = std::lgamma(static_cast<long double>(n) + 1) -
                              (n + 0.5L) * std::log(static_cast<long double>(n)) + n -
                              0.5L * static_cast<long double>(kLogTwoPi);
    return static_cast<double>(value);
  }
  constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680, s4 = 1.0 / 1188;
  const double nn = n * n;
  if (n > 500) return (s0 - s1 / nn) / n;
  if (n > 80) return (s0 - (s1 - s2 / nn) / nn) / n;
  if (n > 35) return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
  return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x log(x / m) + m - x, without the cancellation of computing it so when x is near m.
double DevianceTerm(double x, double m) {
  if (std::abs(x - m) < 0.1 * (x + m)) {
    double v = (x - m) / (x + m);
    double sum = (x - m) * v;
    double term = 2 * x * v;
    v *= v;
    for (int j = 1; j < 1000; ++j) {
      term *= v;
      const double next = sum + term / (2 * j + 1);
      if (next == sum) return next;
      sum = next;
    }
  }
  return x * std::log(x / m) + m - x;
}

// The binomial probability of k successes in n trials of probability p (q = 1 - p).
double BinomialProbability(double k, double n, double p, double q) {
  if (k == 0) return std::exp(p < 0.1 ? -DevianceTerm(n, n * q) - n * p : n * std::log(q));
  if (k == n) return std::exp(q < 0.1 ? -DevianceTerm(n, n * p) - n * q : n * std::log(p));
  const double lc =
      StirlingError(n) - StirlingError(k) - StirlingError(n - k) - DevianceTerm(k, n * p) - DevianceTerm(n - k, n * q);
  const double lf = kLogTwoPi + std::log(k) + std::log1p(-k / n);
  return std::exp(lc - 0.5 * lf);
}

std::vector<double> MatrixProduct(const std::vector<double>& a, const std::vector<double>& b, int m) {
  std::vector<double> c(static_cast<std::size_t>(m) * m, 0.0);
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < m; ++k) {
      const double aik = a[static_cast<std::size_t>(i) * m + k];
      if (aik == 0) continue;
      for (int j = 0; j < m; ++j)
        c[static_cast<std::size_t>(i) * m + j] += aik * b[static_cast<std::size_t>(k) * m + j];
    }
  }
  return c;
}

// P(D_n <= d) by Durbin's matrix, the k-th diagonal entry of (n!/n^n) H^n.
double DurbinMatrixCdf(std::int64_t n, double d) {
  if (d >= 1.0) return 1.0;
  const double nd = static_cast<double>(n) * d;
  if (nd <= 0.5) return 0.0;
  const int k = static_cast<int>(std::ceil(nd));
  const double h = k - nd;
  const int m = 2 * k - 1;
  std::vector<double> v(m), w(m);
  double factorial = 1.0;
  for (int j = 1; j <= m; ++j) {
    v[j - 1] = 1.0 - std::pow(h, j);
    w[j - 1] = factorial;
    factorial /= j;  // may underflow, harmlessly
    v[j - 1] *= factorial;
  }
  const double tt = std::pow(std::max(2 * h - 1.0, 0.0), m) - 2 * std::pow(h, m);
  v[m - 1] = (1.0 + tt) * factorial;

  auto at = [m](std::vector<double>& matrix, int row, int column) -> double& {
    return matrix[static_cast<std::size_t>(row) * m + column];
  };
  std::vector<double> H(static_cast<std::size_t>(m) * m, 0.0);
  for (int i = 1; i < m; ++i) {
    for (int row = i - 1; row < m; ++row) at(H, row, i) = w[row - (i - 1)];
  }
  for (int row = 0; row < m; ++row) at(H, row, 0) = v[row];
  for (int column = 0; column < m; ++column) at(H, m - 1, column) = v[m - 1 - column];

  std::vector<double> power(static_cast<std::size_t>(m) * m, 0.0);
  for (int i = 0; i < m; ++i) at(power, i, i) = 1.0;
  std::int64_t remaining = n;
  int exponent = 0;
  int hExponent = 0;
  while (remaining > 0) {
    if (remaining % 2) {
      power = MatrixProduct(power, H, m);
      exponent += hExponent;
    }
    H = MatrixProduct(H, H, m);
    hExponent *= 2;
    if (std::abs(at(H, k - 1, k - 1)) > kScaleUp) {
      for (double& entry : H) entry /= kScaleUp;
      hExponent += kScaleExponent;
    }
    remaining /= 2;
  }
  double p = at(power, k - 1, k - 1);
  for (std::int64_t i = 1; i <= n; ++i) {
    p = static_cast<double>(i) * p / static_cast<double>(n);
    if (std::abs(p) < kScaleDown) {
      p *= kScaleUp;
      exponent -= kScaleExponent;
    }
  }
  if (exponent != 0) p = std::ldexp(p, exponent);
  return ClipProbability(p);
}

std::pair<std::int64_t, std::int64_t> PomeranzRowEnds(std::int64_t i, std::int64_t n, std::int64_t ll, int ceilf,
                                                      int roundf) {
  std::int64_t j1 = 0, j2 = 0;
  if (i == 0) {
    j1 = -ll - ceilf - 1;
    j2 = ll + ceilf - 1;
  } else {
    const std::int64_t half = (i + 1) / 2;
    if ((i + 1) % 2 == 0) {
      if (half == n + 1) {
        j1 = n - ll - ceilf - 1;
        j2 = n + ll + ceilf - 1;
      } else {
        j1 = half - 1 - ll - roundf - 1;
        j2 = half + ll - 1 + ceilf - 1;
      }
    } else {
      j1 = half - 1 - ll - 1;
      j2 = half + ll + roundf - 1;
    }
  }
  return {std::max<std::int64_t>(j1 + 2, 0), std::min(j2, n)};
}

// P(D_n <= x) by Pomeranz's recursion.
double PomeranzCdf(std::int64_t n, double x) {
  const double t = static_cast<double>(n) * x;
  const auto ll = static_cast<std::int64_t>(std::floor(t));
  const double f = t - static_cast<double>(ll);
  const double g = std::min(f, 1.0 - f);
  const int ceilf = f > 0 ? 1 : 0;
  const int roundf = f > 0.5 ? 1 : 0;
  const std::size_t powers = static_cast<std::size_t>(2 * (ll + 1));
  std::vector<double> gPower(powers), twoGPower(powers), oneMinusTwoGPower(powers);
  gPower[0] = twoGPower[0] = oneMinusTwoGPower[0] = 1.0;
  const double nd = static_cast<double>(n);
  const double gOverN = g / nd, twoGOverN = 2 * g / nd, oneMinusTwoGOverN = (1 - 2 * g) / nd;
  for (std::size_t m = 1; m < powers; ++m) {
    gPower[m] = gPower[m - 1] * gOverN / static_cast<double>(m);
    twoGPower[m] = twoGPower[m - 1] * twoGOverN / static_cast<double>(m);
    oneMinusTwoGPower[m] = oneMinusTwoGPower[m - 1] * oneMinusTwoGOverN / static_cast<double>(m);
  }
  std::vector<double> v0(powers, 0.0), v1(powers, 0.0);
  v1[0] = 1;
  std::int64_t v0Start = 0, v1Start = 0;
  int exponent = 0;
  auto [j1, j2] = PomeranzRowEnds(0, n, ll, ceilf, roundf);
  for (std::int64_t i = 1; i < 2 * n + 2; ++i) {
    const std::int64_t k1 = j1;
    std::swap(v0, v1);
    std::swap(v0Start, v1Start);
    std::fill(v1.begin(), v1.end(), 0.0);
    std::tie(j1, j2) = PomeranzRowEnds(i, n, ll, ceilf, roundf);
    const std::vector<double>& weights = (i == 1 || i == 2 * n + 1) ? gPower : (i % 2 ? twoGPower : oneMinusTwoGPower);
    const std::int64_t length = j2 - k1 + 1;
    if (length <= 0) continue;
    // The full convolution of v0[k1 - v0Start, + length) with weights[0, length), entries
    // [j1 - k1, j2 - k1] of it.
    const std::int64_t from = j1 - k1;
    const std::int64_t count = j2 - j1 + 1;
    double largest = 0;
    for (std::int64_t e = 0; e < count; ++e) {
      const std::int64_t c = from + e;
      double sum = 0;
      for (std::int64_t a = std::max<std::int64_t>(0, c - (length - 1)); a <= std::min(c, length - 1); ++a) {
        sum += v0[static_cast<std::size_t>(k1 - v0Start + a)] * weights[static_cast<std::size_t>(c - a)];
      }
      v1[static_cast<std::size_t>(e)] = sum;
      largest = std::max(largest, sum);
    }
    if (largest > 0 && largest < kScaleDown) {
      for (double& entry : v1) entry *= kScaleUp;
      exponent -= kScaleExponent;
    }
    v1Start = v0Start + j1 - k1;
  }
  double answer = v1[static_cast<std::size_t>(n - v1Start)];
  for (std::int64_t m = 1; m <= n; ++m) {
    if (std::abs(answer) > kScaleUp) {
      answer *= kScaleDown;
      exponent += kScaleExponent;
    }
    answer *= static_cast<double>(m);
  }
  if (exponent != 0) answer = std::ldexp(answer, exponent);
  return ClipProbability(answer);
}

// P(D_n <= x) by Pelz and Good's approximation.
double PelzGoodCdf(std::int64_t n, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  constexpr double pi = std::numbers::pi;
  constexpr double piSquared = pi * pi, piFour = piSquared * piSquared, piSix = piFour * piSquared;
  const double sqrtTwoPi = std::sqrt(2 * pi);
  const double nd = static_cast<double>(n);
  const double z = std::sqrt(nd) * x;
  const double zSquared = z * z, zThree = zSquared * z, zFour = zSquared * zSquared, zSix = zFour * zSquared;
  const double qLog = -piSquared / 8 / zSquared;
  if (qLog < -708) return 0.0;
  double q = std::exp(qLog);

  const double k1a = -zSquared, k1b = piSquared / 4;
  const double k2a = 6 * zSix + 2 * zFour, k2b = (2 * zFour - 5 * zSquared) * piSquared / 4,
               k2c = piFour * (1 - 2 * zSquared) / 16;
  const double k3d = piSix * (5 - 30 * zSquared) / 64, k3c = piFour * (-60 * zSquared + 212 * zFour) / 16,
               k3b = piSquared * (135 * zFour - 96 * zSix) / 4, k3a = -30 * zSix - 90 * std::pow(z, 8);
  std::array<double, 4> k{};
  const int maxK = static_cast<int>(std::ceil(16 * z / pi));
  for (int i = maxK; i > 0; --i) {
    const double m = 2.0 * i - 1;
    const double mSquared = m * m, mFour = mSquared * mSquared, mSix = mFour * mSquared;
    const double qPower = std::pow(q, 8 * i);
    const std::array<double, 4> coefficients{1.0, k1a + k1b * mSquared, k2a + k2b * mSquared + k2c * mFour,
                                             k3a + k3b * mSquared + k3c * mFour + k3d * mSix};
    for (int j = 0; j < 4; ++j) k[j] = k[j] * qPower + coefficients[j];
  }
  const std::array<double, 4> divisors{z, 6 * zFour, 72 * std::pow(z, 7), 6480 * std::pow(z, 10)};
  for (int j = 0; j < 4; ++j) k[j] = k[j] * q * sqrtTwoPi / divisors[j];

  q = std::exp(-piSquared / 2 / zSquared);
  const double sqrt3z = std::sqrt(3.0) * z;
  double k2Extra = 0, k3Extra = 0;
  for (int i = maxK; i > 0; --i) {
    const double iSquared = static_cast<double>(i) * i;
    const double qPower = std::pow(q, iSquared);
    const double iPi = pi * i;
    k2Extra += iSquared * qPower;
    k3Extra += (sqrt3z + iPi) * (sqrt3z - iPi) * iSquared * qPower;
  }
  k[2] += k2Extra * piSquared * sqrtTwoPi / (-36 * zThree);
  k[3] += k3Extra * piSquared * sqrtTwoPi / (216 * zSix);
  for (int j = 1; j < 4; ++j) k[j] /= std::pow(nd, j / 2.0);
  return k[0] + k[1] + k[2] + k[3];
}

// log(n! / n^n) by Stirling's series, with n log n taken out first.
double LogFactorialOverPower(double n) {
  constexpr std::array<double, 8> coefficients{
      -2.955065359477124183e-2, 6.4102564102564102564e-3, -1.9175269175269175269e-3, 8.4175084175084175084e-4,
      -5.952380952380952381e-4, 7.9365079365079365079e-4, -2.7777777777777777778e-3, 8.3333333333333333333e-2};
  const double rn = 1.0 / n;
  double series = 0;
  for (double c : coefficients) series = series * (rn / n) + c;
  return std::log(n) / 2 - n + kLogTwoPi / 2 + rn * series;
}

}  // namespace

double SmirnovUpperTail(std::int64_t n, double x) {
  if (x <= 0) return 1.0;
  if (x >= 1) return 0.0;
  const double nd = static_cast<double>(n);
  if (n > 1000000) {
    const double logP = -std::pow(6.0 * nd * x + 1, 2) / 18.0 / nd;
    return logP < -std::numbers::ln2 ? std::exp(logP) : 1 + std::expm1(logP);
  }
  double sum = 0;
  const auto last = static_cast<std::int64_t>(std::floor(nd * (1 - x)));
  for (std::int64_t j = 0; j <= last; ++j) {
    const double p = x + static_cast<double>(j) / nd;
    const double q = 1 - p;
    if (q <= 0) continue;
    sum += x / p * BinomialProbability(static_cast<double>(j), nd, p, q);
  }
  return ClipProbability(sum);
}

double KolmogorovUpperTail(std::int64_t n, double x) {
  if (n <= 0 || std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x >= 1.0) return 0.0;
  if (x <= 0.0) return 1.0;
  const double nd = static_cast<double>(n);
  const double t = nd * x;
  if (t <= 1.0) {
    if (t <= 0.5) return 1.0;
    double cdf = 1.0;
    if (n <= 140) {
      for (std::int64_t i = 1; i <= n; ++i) cdf *= static_cast<double>(i) * (1.0 / nd) * (2 * t - 1);
    } else {
      cdf = std::exp(LogFactorialOverPower(nd) + nd * std::log(2 * t - 1));
    }
    return ClipProbability(1.0 - cdf);
  }
  if (t >= nd - 1) return ClipProbability(2 * std::pow(1.0 - x, nd));
  if (x >= 0.5) return ClipProbability(2 * SmirnovUpperTail(n, x));

  const double nxSquared = t * x;
  if (n <= 140) {
    if (nxSquared <= 0.754693) return ClipProbability(1.0 - DurbinMatrixCdf(n, x));
    if (nxSquared <= 4) return ClipProbability(1.0 - PomeranzCdf(n, x));
    return ClipProbability(2 * SmirnovUpperTail(n, x));
  }
  if (nxSquared >= 370.0) return 0.0;
  if (nxSquared >= 2.2) return ClipProbability(2 * SmirnovUpperTail(n, x));
  const double cdf = n <= 100000 && nd * std::pow(x, 1.5) <= 1.4 ? DurbinMatrixCdf(n, x) : PelzGoodCdf(n, x);
  return ClipProbability(1.0 - ClipProbability(cdf));
}

}  // namespace identity
