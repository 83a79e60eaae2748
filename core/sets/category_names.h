#pragma once

#include <array>
#include <string_view>

#include "core/sets/set_markers.h"

namespace identity {

// The five categories of a record (the sets in SetMarkerTable order, then no set), as the
// machine-readable formats name them and as text and plots show them.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryIds{"training", "invisible_training",
                                                                           "calibration", "validation", "no_set"};
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryLabels{"training", "invisible training",
                                                                              "calibration", "validation", "no set"};

}  // namespace identity
