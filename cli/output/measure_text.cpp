/*
 * Formats percentages with one decimal and kappa and Jaccard indices with four; a measure without
 * a value becomes a word, "undefined" for kappa and "n/a" for Jaccard.
 */
#include "measure_text.h"

#include "format_fixed.h"

namespace identity {

namespace {

constexpr int kMeasureDecimals = 4;

}  // namespace

std::string PercentText(ExtendedFloat percent) { return FormatFixed(percent, 0, 1); }

std::string KappaText(std::optional<double> kappa) {
  return kappa ? FormatFixed(ExtendedFloat::FromDouble(*kappa), 0, kMeasureDecimals) : "undefined";
}

std::string JaccardText(std::optional<double> jaccard) {
  return jaccard ? FormatFixed(ExtendedFloat::FromDouble(*jaccard), 0, kMeasureDecimals) : "n/a";
}

}  // namespace identity
