#include "python/src/setting_arguments.h"

#include "core/settings/setting_table.h"

namespace identity::python {

std::string PythonSettingWords(Setting setting, std::optional<std::string_view> value) {
  const SettingSpec& spec = SpecOf(setting);
  std::string words = std::string(spec.keyword) + "=";
  if (value) {
    const std::string_view quote = spec.kind == SettingKind::Count ? "" : "\"";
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
