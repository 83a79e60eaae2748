#pragma once

#include <string>

#include "core/numbers/extended_float.h"

namespace identity {

// `value` in fixed-point notation with `decimals` digits after the point, right-aligned in a
// field of `width`. The digits are first formed to 17 places after the point below 10, and to
// 18 or 19 significant digits from 10 up (nearest, ties to even); the requested decimals are then
// cut from them, rounding half up by the first dropped digit alone: 6.25 gives 6.3, 0.05 gives
// 0.1, -0.05 gives -0.1.
std::string FormatFixed(ExtendedFloat value, int width, int decimals);

}  // namespace identity
