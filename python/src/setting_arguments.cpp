#include "python/src/setting_arguments.h"

#include <array>

namespace identity::python {

namespace {

// The keyword arguments, in the order of Setting.
constexpr std::array<std::string_view, 11> kArguments{
    "labels",          "label_column",  "compound_column", "records", "compound_identity", "max_atoms",
    "activity_column", "activity_kind", "max_classes",     "cache",   "cache_limit"};

}  // namespace

std::string PythonSettingWords(Setting setting, std::optional<std::string_view> value) {
  std::string words = std::string(kArguments[static_cast<std::size_t>(setting)]) + "=";
  const bool number = setting == Setting::Records || setting == Setting::MaxAtoms || setting == Setting::MaxClasses;
  if (value) {
    const std::string_view quote = number ? "" : "\"";
    words += quote;
    words += *value;
    words += quote;
  }
  return words;
}

std::string FromIndicesWords(Setting setting, std::optional<std::string_view> value) {
  return setting == Setting::Records ? "n" : PythonSettingWords(setting, value);
}

}  // namespace identity::python
