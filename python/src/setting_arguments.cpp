#include "python/src/setting_arguments.h"

#include "core/settings/setting_table.h"

namespace identity::python {

std::string PythonSettingWords(Setting setting, std::optional<std::string_view> value) {
  const SettingRow& row = RowOf(setting);
  std::string words = std::string(row.keyword) + "=";
  if (value) {
    const std::string_view quote = row.kind == SettingKind::Count ? "" : "\"";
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
