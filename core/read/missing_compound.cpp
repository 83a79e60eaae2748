#include "core/read/missing_compound.h"

#include <algorithm>
#include <array>

namespace identity {

namespace {

constexpr std::array<std::string_view, 18> kMissingTexts{
    "#N/A", "#N/A N/A", "#NA", "-1.#IND", "-1.#QNAN", "-NaN", "-nan", "1.#IND", "1.#QNAN",
    "<NA>", "N/A",      "NA",  "NULL",    "NaN",      "None", "n/a",  "nan",  "null"};

constexpr std::size_t kLongestMissingText = 8;

}  // namespace

bool IsMissingCompound(std::string_view compound) {
  if (compound.find_first_not_of(" \t") == std::string_view::npos) return true;
  // Nearly every compound is longer than any of the texts, and is told by its size alone.
  return compound.size() <= kLongestMissingText && std::ranges::find(kMissingTexts, compound) != kMissingTexts.end();
}

}  // namespace identity
