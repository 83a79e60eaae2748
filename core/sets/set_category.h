#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/sets/set_markers.h"

namespace identity {

// A record's category: one of the four sets, in SetMarkerTable order, then no set.
enum class SetCategory : unsigned char { Training, InvisibleTraining, Calibration, Validation, NoSet };

// What a set is to every check that sets training against what is held out from it (leakage,
// similarity, activities). Both training sets are trained on: the invisible one is only kept from the
// modeller's sight, so a held-out compound near one of its compounds is as much a leak. The
// calibration and validation sets are held out.
enum class SetRole : unsigned char { Training, HeldOut, NoSet };

// By category, as the machine-readable formats name them, as text and plots show them, and their roles.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryIds{"training", "invisible_training",
                                                                           "calibration", "validation", "no_set"};
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryLabels{"training", "invisible training",
                                                                              "calibration", "validation", "no set"};
inline constexpr std::array<SetRole, kCategoryCount> kCategoryRoles{SetRole::Training, SetRole::Training,
                                                                    SetRole::HeldOut, SetRole::HeldOut, SetRole::NoSet};

// The place of a category in the arrays kept by category, and back.
constexpr std::size_t IndexOf(SetCategory category) { return static_cast<std::size_t>(category); }
constexpr SetCategory CategoryAt(std::size_t index) { return static_cast<SetCategory>(index); }

inline std::string IdOf(SetCategory category) { return std::string(kCategoryIds[IndexOf(category)]); }
inline std::string LabelOf(SetCategory category) { return std::string(kCategoryLabels[IndexOf(category)]); }
constexpr SetRole RoleOf(SetCategory category) { return kCategoryRoles[IndexOf(category)]; }

// The category of a record with this marker.
constexpr SetCategory CategoryOfMarker(unsigned char marker) {
  for (std::size_t set = 0; set < SetMarkerTable.size(); ++set)
    if (SetMarkerTable[set].marker == marker) return CategoryAt(set);
  return SetCategory::NoSet;
}

// The categories of one role, in order.
template <SetRole role>
constexpr auto CategoriesOf() {
  std::array<SetCategory, std::ranges::count(kCategoryRoles, role)> found{};
  std::size_t next = 0;
  for (std::size_t index = 0; index < kCategoryCount; ++index)
    if (kCategoryRoles[index] == role) found[next++] = CategoryAt(index);
  return found;
}

inline constexpr auto kSetCategories = [] {
  std::array<SetCategory, kSetCount> sets{};
  for (std::size_t index = 0; index < sets.size(); ++index) sets[index] = CategoryAt(index);
  return sets;
}();
inline constexpr auto kTrainingCategories = CategoriesOf<SetRole::Training>();
inline constexpr auto kHeldOutCategories = CategoriesOf<SetRole::HeldOut>();

static_assert(IndexOf(SetCategory::NoSet) == static_cast<std::size_t>(kNoSet), "no set follows the four sets");
static_assert(CategoryOfMarker('-') == SetCategory::InvisibleTraining &&
                  CategoryOfMarker('*') == SetCategory::Validation,
              "the categories follow SetMarkerTable");

}  // namespace identity
