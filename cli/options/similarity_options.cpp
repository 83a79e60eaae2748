/*
 * Turns the texts of the similarity options into typed values, one option at a time in a fixed
 * order, and stops at the first bad one with a message that says what the option takes. Whether an
 * option was given is decided by its name in `given`, not by its text, so an option left out keeps
 * its default.
 */
#include "cli/options/similarity_options.h"

#include <algorithm>
#include <charconv>

#include "core/forms/index_split.h"

namespace identity {

namespace {

constexpr std::int64_t kMaxRadius = 8;
constexpr std::int64_t kMaxBits = 65536;

// A similarity from 0 to 1 as written in decimal; nothing for any other text.
std::optional<double> ParseSimilarity(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "0.5x". The range test is a negated conjunction so
  // that NaN, which from_chars reads from "nan", fails it too.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 1)) return std::nullopt;
  return value + 0.0;  // -0 as 0
}

// "0.4,0.6,0.8": each similarity once; nothing when one is no similarity or stands twice.
std::optional<std::vector<double>> ParseThresholds(std::string_view text) {
  std::vector<double> thresholds;
  // Each turn takes the text up to the next comma or the end: "0.4,0.6" gives positions 0 to 2,
  // then start is 4, no comma is found, and the size 7 ends the loop. A trailing comma leaves an
  // empty piece, which refuses the whole list.
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const auto threshold = ParseSimilarity(text.substr(start, comma - start));
    // Compared as parsed values, so "0.5,0.50" counts as a repeat.
    if (!threshold || std::ranges::find(thresholds, *threshold) != thresholds.end()) return std::nullopt;
    thresholds.push_back(*threshold);
    if (comma == text.size()) return thresholds;
    start = comma + 1;
  }
}

bool Given(const SimilarityTexts& texts, std::string_view option) {
  return std::ranges::find(texts.given, option) != texts.given.end();
}

std::string Takes(std::string_view option, const std::string& what) { return std::string(option) + " takes " + what; }

}  // namespace

std::variant<SimilarityOptions, std::string> ParseSimilarityOptions(const SimilarityTexts& texts) {
  SimilarityOptions options;
  if (Given(texts, kFingerprintRadiusOption)) {
    const auto radius = ParseRowNumber(texts.radius);
    if (!radius || *radius < 0 || *radius > kMaxRadius)
      return Takes(kFingerprintRadiusOption, "a radius from 0 to " + std::to_string(kMaxRadius));
    options.fingerprint.radius = static_cast<unsigned>(*radius);
  }
  if (Given(texts, kFingerprintBitsOption)) {
    const auto bits = ParseRowNumber(texts.bits);
    // 64 and 128 pass and 100 fails on the remainder; 0 has no remainder, so the lower bound has
    // to refuse it.
    if (!bits || *bits < 64 || *bits > kMaxBits || *bits % 64 != 0)
      return Takes(kFingerprintBitsOption, "a multiple of 64 from 64 to " + std::to_string(kMaxBits) + " bits");
    options.fingerprint.bits = static_cast<unsigned>(*bits);
  }
  if (Given(texts, kThresholdsOption)) {
    auto thresholds = ParseThresholds(texts.thresholds);
    if (!thresholds)
      return Takes(kThresholdsOption, "similarities from 0 to 1 separated by commas, each once (0.4,0.6,0.8)");
    options.thresholds = std::move(*thresholds);
  }
  if (Given(texts, kTopOption)) {
    const auto top = ParseRowNumber(texts.top);
    // A negative number is refused before the cast, which would turn it into a huge count.
    if (!top || *top < 0) return Takes(kTopOption, "a number of compounds, 0 or more");
    options.top = static_cast<std::size_t>(*top);
  }
  options.perCompound = texts.perCompound;
  if (Given(texts, kMaxSimilarityOption)) {
    options.maxSimilarity = ParseSimilarity(texts.maxSimilarity);
    if (!options.maxSimilarity) return Takes(kMaxSimilarityOption, "a similarity from 0 to 1");
  }
  return options;
}

}  // namespace identity
