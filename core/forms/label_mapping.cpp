#include "core/forms/label_mapping.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/sets/set_category.h"
#include "core/words/ascii_case.h"

namespace identity {

namespace {

constexpr unsigned char kTraining = '+';
constexpr unsigned char kCalibration = '#';
constexpr unsigned char kValidation = '*';

}  // namespace

std::string TheSetOf(unsigned char marker) {
  const SetCategory category = CategoryOfMarker(marker);
  return category == SetCategory::NoSet ? LabelOf(category) : "the " + LabelOf(category) + " set";
}

std::string SetNamesOfLabelsText() {
  std::string text;
  for (const auto& [name, marker] : kSetNamesOfLabels) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

std::string_view WithoutSurroundingSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string NormalLabel(std::string_view label) { return AsciiLowerCase(std::string(WithoutSurroundingSpaces(label))); }

LabelMapping LabelMapping::Default() {
  LabelMapping mapping;
  mapping.isDefault_ = true;
  for (const char* label : {"train", "training"}) mapping.markers_[label] = kTraining;
  for (const char* label : {"val", "valid", "validation", "calibration", "calib", "dev"})
    mapping.markers_[label] = kCalibration;
  for (const char* label : {"test", "testing", "holdout", "external"}) mapping.markers_[label] = kValidation;
  return mapping;
}

std::optional<LabelMapping> LabelMapping::Parse(std::string_view text) {
  LabelMapping mapping;
  while (true) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string set = NormalLabel(item.substr(equals + 1));
    const auto known = std::ranges::find(kSetNamesOfLabels, set, [](const auto& name) { return name.first; });
    const std::string label = NormalLabel(item.substr(0, equals));
    if (known == kSetNamesOfLabels.end() || label.empty()) return std::nullopt;
    mapping.markers_[label] = known->second;
    if (comma == std::string_view::npos) return mapping;
    text.remove_prefix(comma + 1);
  }
}

std::optional<unsigned char> LabelMapping::MarkerOf(std::string_view label) const {
  const std::string normal = NormalLabel(label);
  if (normal.empty()) return kNoSetMarker;
  const auto known = markers_.find(normal);
  if (known == markers_.end()) return std::nullopt;
  return known->second;
}

std::optional<unsigned char> LabelMapping::MarkerOfSetFile(std::string_view name) const {
  if (const auto marker = MarkerOf(name)) return marker;
  // The rows a trainer splits into its own training and tuning sets.
  if (isDefault_ && NormalLabel(name) == "train_val") return kTraining;
  return std::nullopt;
}

std::optional<unsigned char> LabelMapping::MarkerOfList(std::string_view name, bool namedTestList) const {
  if (const auto marker = MarkerOfSetFile(name)) return marker;
  if (isDefault_ && (namedTestList || NormalLabel(name).starts_with("test"))) return kValidation;
  return std::nullopt;
}

WordedMessage UnknownLabelMessage(std::string_view label) {
  return WordedMessage("unknown set label \"" + std::string(label) + "\"; map it with ") << Setting::Labels;
}

}  // namespace identity
