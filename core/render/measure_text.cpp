#include "core/render/measure_text.h"

#include "core/numbers/format_fixed.h"

namespace identity {

namespace {

constexpr int kMeasureDecimals = 4;

// A value that rounds to zero is printed without a sign, whichever side it comes from.
std::string MeasureText(double value) {
  std::string text = FormatFixed(ExtendedFloat::FromDouble(value), 0, kMeasureDecimals);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string MeasureOrNotApplicable(std::optional<double> value) { return value ? MeasureText(*value) : "n/a"; }

}  // namespace

std::string PercentText(ExtendedFloat percent) { return FormatFixed(percent, 0, 1); }

std::string KappaText(std::optional<double> kappa) { return kappa ? MeasureText(*kappa) : "undefined"; }

std::string JaccardText(std::optional<double> jaccard) { return MeasureOrNotApplicable(jaccard); }

std::string SimilarityText(std::optional<double> similarity) { return MeasureOrNotApplicable(similarity); }

}  // namespace identity
