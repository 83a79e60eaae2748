#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/molecules/molecule_keys.h"
#include "core/results/similarity_results.h"

namespace identity {

// What --similarity asks for beyond the splits and how they are read.
struct SimilarityOptions {
  MorganFingerprint fingerprint;
  std::vector<double> thresholds = DefaultSimilarityThresholds();
  std::size_t top = 10;                 // the held-out compounds nearest training shown per split
  bool perCompound = false;             // every held-out compound with its nearest training compound
  std::optional<double> maxSimilarity;  // exit 4 when a held-out compound is this near a training compound
};

// The options that only --similarity takes.
inline constexpr std::string_view kFingerprintRadiusOption = "--fingerprint-radius";
inline constexpr std::string_view kFingerprintBitsOption = "--fingerprint-bits";
inline constexpr std::string_view kThresholdsOption = "--thresholds";
inline constexpr std::string_view kTopOption = "--top";
inline constexpr std::string_view kPerCompoundOption = "--per-compound";
inline constexpr std::string_view kMaxSimilarityOption = "--max-similarity";
inline constexpr std::array<std::string_view, 6> kSimilarityOptions{kFingerprintRadiusOption, kFingerprintBitsOption,
                                                                    kThresholdsOption,        kTopOption,
                                                                    kPerCompoundOption,       kMaxSimilarityOption};

// Their texts as the call gave them; `given` names the options it gave.
struct SimilarityTexts {
  std::string radius, bits, thresholds, top, maxSimilarity;
  bool perCompound = false;
  std::vector<std::string_view> given;
};

// The options the texts give, or what is wrong with the first given one that is wrong.
std::variant<SimilarityOptions, std::string> ParseSimilarityOptions(const SimilarityTexts& texts);

}  // namespace identity
