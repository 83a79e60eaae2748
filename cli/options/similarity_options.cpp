/*
 * Reads the options of --similarity, returning either the settings or the message of the first
 * refusal.
 */
#include "cli/options/similarity_options.h"

#include "cli/options/checked_option.h"

namespace identity {

std::variant<SimilarityOptions, std::string> ParseSimilarityOptions(const GivenSettings& given) {
  SimilarityOptions options;
  // The list is built in full, left to right, before the loop looks at it, so all the values are
  // tried and the earliest refusal is reported; the partly filled options are then dropped.
  for (const auto& refusal : {TakeChecked(given, Setting::FingerprintRadius, CountFromText, options.fingerprint.radius),
                              TakeChecked(given, Setting::FingerprintBits, CountFromText, options.fingerprint.bits),
                              TakeChecked(given, Setting::Thresholds, SimilaritiesFromText, options.thresholds),
                              TakeChecked(given, Setting::Top, CountFromText, options.top),
                              TakeChecked(given, Setting::MaxSimilarity, SimilarityFromText, options.maxSimilarity)})
    if (refusal) return *refusal;
  options.perCompound = given.Given(Setting::PerCompound);
  return options;
}

}  // namespace identity
