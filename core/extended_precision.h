#pragma once

#include <limits>

// The printed percentages depend on every extended step being rounded to a 64-bit significand.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Identity needs long double with a 64-bit significand (the x86 extended format); "
              "on this platform the printed percentages would change. Build on x86 or x86-64.");
static_assert(std::numeric_limits<double>::digits == 53 && std::numeric_limits<double>::is_iec559,
              "Identity needs IEEE 754 double precision.");
