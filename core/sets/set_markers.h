#pragma once

#include <array>
#include <string_view>

namespace identity {

struct SetMarker {
  unsigned char marker;
  std::string_view label;  // the row label of the report
};

// The four sets in the report's order. Any other first byte belongs to no set.
inline constexpr std::array<SetMarker, 4> SetMarkerTable{{
    {'+', "  Training set  :"},
    {'-', "  Invisible training set  :"},
    {'#', "  Calibration set  :"},
    {'*', "  Validation set  :"},
}};

// The places of the categories in the tallies of two splits: the index of a set in SetMarkerTable,
// or kNoSet. A record's category is a SetCategory (core/sets/set_category.h).
inline constexpr int kSetCount = static_cast<int>(SetMarkerTable.size());
inline constexpr int kNoSet = kSetCount;
inline constexpr int kCategoryCount = kSetCount + 1;

}  // namespace identity
