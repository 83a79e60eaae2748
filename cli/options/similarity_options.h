#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/molecules/molecule_keys.h"
#include "core/results/similarity_results.h"

namespace identity {

class GivenSettings;

// What --similarity asks for beyond the splits and how they are read.
struct SimilarityOptions {
  MorganFingerprint fingerprint;
  std::vector<double> thresholds = DefaultSimilarityThresholds();
  std::size_t top = kDefaultNearestShown;  // the held-out compounds nearest training shown per split
  bool perCompound = false;                // every held-out compound with its nearest training compound
  std::optional<double> maxSimilarity;     // exit 4 when a held-out compound is this near a training compound
};

// The options the call gives, or what is wrong with the first given one that is wrong.
std::variant<SimilarityOptions, std::string> ParseSimilarityOptions(const GivenSettings& given);

}  // namespace identity
