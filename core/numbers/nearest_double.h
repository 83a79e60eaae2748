#pragma once

#include <cstdint>

#include "core/numbers/uint128.h"

namespace identity {

// numerator / divisor as the double nearest to the exact quotient, ties to even, on every
// platform: dividing in long double and then narrowing rounds twice, and long double is 64, 80 or
// 128 bits wide depending on the machine. The divisor must be nonzero and below 2^127.
double NearestDouble(Uint128 numerator, Uint128 divisor);

// 100 * part / whole as the double nearest to that exact quotient (0 when whole is 0, as the
// report's figures have it): the value that a printed percentage was rounded from.
double ExactPercent(std::uint64_t part, std::uint64_t whole);

}  // namespace identity
