#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/held_out_similarity.h"
#include "core/numbers/extended_float.h"
#include "core/sets/set_category.h"

namespace identity {

// The nearest-neighbour similarities of one held-out set's compounds.
struct HeldOutSetSummary {
  SetCategory set = SetCategory::Calibration;  // one of kHeldOutCategories
  std::uint64_t compounds = 0;
  // None without compounds. Quartiles and median interpolate linearly between the sorted
  // similarities, as NumPy's percentile does by default.
  std::optional<double> mean, minimum, lowerQuartile, median, upperQuartile, maximum;
  std::vector<std::uint64_t> atOrAbove;  // per threshold, the compounds at or above it
  // Per threshold, their share of the set's compounds: a fraction, and in percent (computed as the
  // report's total is) as the text prints it; None without compounds.
  std::vector<std::optional<double>> shareAtOrAbove;
  std::vector<std::optional<ExtendedFloat>> percentAtOrAbove;
  std::uint64_t sameFingerprint = 0;  // whose nearest training compound has the same fingerprint
};

// The summaries of one split of HeldOutSimilarity::splits, at the same place.
struct SplitSimilarity {
  std::array<HeldOutSetSummary, kHeldOutCategories.size()> sets{};  // in kHeldOutCategories order
  std::vector<std::size_t> top;  // indexes into the split's heldOut, the most similar first
};

// What --similarity found, computed once for every output and face.
struct SimilarityResults {
  HeldOutSimilarity found;
  std::vector<double> thresholds;  // ascending
  std::vector<SplitSimilarity> splits;

  std::string Fingerprint() const { return FingerprintName(found.fingerprint); }
  std::string_view Compound(std::uint32_t number) const { return found.compounds->Text(number); }
};

// How many of each split's held-out compounds nearest training are listed, unless asked otherwise.
inline constexpr std::size_t kDefaultNearestShown = 10;

// The held-out thresholds modellers use: 0.4, 0.6, 0.8, 0.9 and 1.
std::vector<double> DefaultSimilarityThresholds();

// The summaries of `found`, with the `top` held-out compounds nearest their training compounds
// (of equal similarity, the lower record first). Thresholds are sorted.
SimilarityResults MakeSimilarityResults(HeldOutSimilarity found, std::vector<double> thresholds, std::size_t top);

// Whether a neighbour's similarity is at or above `threshold`: the double nearest the fraction
// against the threshold as given, so that 2/5 is at 0.4 although the double 0.4 is a little more.
bool AtOrAbove(const similarity::Neighbour& neighbour, double threshold);

}  // namespace identity
