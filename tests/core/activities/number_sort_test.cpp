#include "core/activities/number_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace identity {
namespace {

struct SortCase {
  std::string name;
  std::function<std::vector<double>(std::mt19937_64&)> numbers;
};

std::vector<double> Drawn(std::size_t count, const std::function<double()>& draw) {
  std::vector<double> numbers(count);
  std::ranges::generate(numbers, draw);
  return numbers;
}

class NumberSortTest : public ::testing::TestWithParam<SortCase> {};

// The byte sort against std::sort: every number in its place (-0 and 0 compare equal).
TEST_P(NumberSortTest, SortsAsStdSort) {
  std::mt19937_64 random(7);
  std::vector<double> numbers = GetParam().numbers(random);
  std::vector<double> expected = numbers;
  std::ranges::sort(expected);
  SortNumbers(numbers);
  ASSERT_EQ(numbers.size(), expected.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], expected[i]) << "at " << i;
}

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Columns, NumberSortTest,
    ::testing::Values(SortCase{"empty", [](std::mt19937_64&) { return std::vector<double>{}; }},
                      SortCase{"one", [](std::mt19937_64&) { return std::vector<double>{-3.5}; }},
                      SortCase{"extremes",
                               [](std::mt19937_64&) {
                                 return std::vector<double>{0.0,        -0.0,   kLargest, -kLargest, kSmallest,
                                                            -kSmallest, 1.0,    -1.0,     kLargest,  0.0,
                                                            -0.0,       1e-300, -1e300,   2.5,       -2.5};
                               }},
                      SortCase{"a comparison sort's range and one above",
                               [](std::mt19937_64& random) {
                                 std::normal_distribution<double> normal(6, 1);
                                 return Drawn(129, [&] { return normal(random); });
                               }},
                      SortCase{"potencies of two decimals, many equal",
                               [](std::mt19937_64& random) {
                                 std::uniform_int_distribution<int> hundredths(400, 1000);
                                 return Drawn(200000, [&] { return hundredths(random) / 100.0; });
                               }},
                      SortCase{"all equal", [](std::mt19937_64&) { return std::vector<double>(5000, 6.02); }},
                      SortCase{"signs and magnitudes mixed",
                               [](std::mt19937_64& random) {
                                 std::uniform_real_distribution<double> exponent(-300, 300);
                                 std::bernoulli_distribution negative(0.5);
                                 return Drawn(100000, [&] {
                                   const double magnitude = std::pow(10.0, exponent(random));
                                   return negative(random) ? -magnitude : magnitude;
                                 });
                               }},
                      SortCase{"integers as read from a count column",
                               [](std::mt19937_64& random) {
                                 std::uniform_int_distribution<int> count(-50, 50);
                                 return Drawn(30000, [&] { return static_cast<double>(count(random)); });
                               }}),
    [](const ::testing::TestParamInfo<SortCase>& info) {
      std::string name;
      for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace identity
