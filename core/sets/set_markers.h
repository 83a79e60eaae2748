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

// Categories of a record: the index of its set in SetMarkerTable, or kNoSet.
inline constexpr int kSetCount = static_cast<int>(SetMarkerTable.size());
inline constexpr int kNoSet = kSetCount;
inline constexpr int kCategoryCount = kSetCount + 1;

// The category of a record with this marker.
inline constexpr int CategoryOfMarker(unsigned char marker) {
  for (int category = 0; category < kSetCount; ++category)
    if (SetMarkerTable[static_cast<std::size_t>(category)].marker == marker) return category;
  return kNoSet;
}

}  // namespace identity
