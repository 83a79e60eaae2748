#include "core/settings/setting_checks.h"

#include <algorithm>
#include <charconv>

#include "core/forms/index_split.h"
#include "core/forms/label_mapping.h"
#include "core/settings/setting_table.h"
#include "core/words/shown_text.h"

namespace identity {

namespace {

bool IsSimilarity(double value) { return value >= 0 && value <= 1; }  // nan is none

// A whole number above every count, such as 18446744073709551615: said as too large, not as
// something other than a number.
bool IsCountTooLarge(std::string_view text) {
  text = WithoutSurroundingSpaces(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc::result_out_of_range && end == text.data() + text.size() && !text.starts_with('-');
}

}  // namespace

WordedMessage WhatItTakes(Setting setting) {
  const SettingRow& row = RowOf(setting);
  return WordedMessage() << setting << " takes " << FilledIn(row.takes, row);
}

CheckedSetting<std::int64_t> CheckedCount(Setting setting, std::int64_t value) {
  const CountRange& range = RowOf(setting).range;
  if (value < range.least || (range.most && value > *range.most) || value % range.multiple != 0)
    return WhatItTakes(setting);
  return value;
}

CheckedSetting<std::int64_t> CountFromText(Setting setting, std::string_view text) {
  const auto value = ParseRowNumber(text);
  if (value) return CheckedCount(setting, *value);
  if (IsCountTooLarge(text))
    return WhatItTakes(setting) << ": " << ShownText(WithoutSurroundingSpaces(text), kMostNumberBytes)
                                << " is too large";
  return WhatItTakes(setting);
}

CheckedSetting<double> CheckedSimilarity(Setting setting, double value) {
  if (!IsSimilarity(value)) return WhatItTakes(setting);
  return value + 0.0;  // -0 as 0
}

CheckedSetting<double> SimilarityFromText(Setting setting, std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return WhatItTakes(setting);
  return CheckedSimilarity(setting, value);
}

CheckedSetting<std::vector<double>> CheckedSimilarities(Setting setting, const std::vector<double>& values) {
  std::vector<double> checked;
  for (const double value : values) {
    if (!IsSimilarity(value) || std::ranges::find(checked, value) != checked.end()) return WhatItTakes(setting);
    checked.push_back(value + 0.0);
  }
  if (checked.empty()) return WhatItTakes(setting);
  return checked;
}

CheckedSetting<std::vector<double>> SimilaritiesFromText(Setting setting, std::string_view text) {
  std::vector<double> values;
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const auto value = SimilarityFromText(setting, text.substr(start, comma - start));
    if (const auto* refused = std::get_if<WordedMessage>(&value)) return *refused;
    values.push_back(std::get<double>(value));
    if (comma == text.size()) return CheckedSimilarities(setting, values);
    start = comma + 1;
  }
}

}  // namespace identity
