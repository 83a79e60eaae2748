/*
 * Turns measures into the decimal text people read, with a word in place of the number where a
 * measure has no value.
 */
#include "measure_text.h"

#include "format_fixed.h"

namespace identity {

namespace {

constexpr int kMeasureDecimals = 4;

}  // namespace

std::string PercentText(long double percent) { return FormatFixed(percent, 0, 1); }

std::string KappaText(std::optional<double> kappa) {
  return kappa ? FormatFixed(*kappa, 0, kMeasureDecimals) : "undefined";
}

std::string JaccardText(std::optional<double> jaccard) {
  return jaccard ? FormatFixed(*jaccard, 0, kMeasureDecimals) : "n/a";
}

}  // namespace identity
