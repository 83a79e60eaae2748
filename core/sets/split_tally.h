#pragma once

#include <array>
#include <cstdint>

#include "core/sets/set_markers.h"

namespace identity {

// Everything the figures of a comparison follow from: how many positions put split 1 into one
// category and split 2 into another, and how many carry the same first byte, set marker or not.
struct SplitTally {
  std::array<std::array<std::uint64_t, kCategoryCount>, kCategoryCount> categories{};  // [split 1][split 2]
  std::uint64_t agreement = 0;
  std::uint64_t records = 0;  // positions compared

  bool operator==(const SplitTally&) const = default;
};

}  // namespace identity
