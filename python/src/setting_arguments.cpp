#include "python/src/setting_arguments.h"

#include "core/settings/setting_table.h"

namespace identity::python {

std::string PythonSettingWords(Setting setting, std::optional<std::string_view> value) {
  const SettingRow& row = RowOf(setting);
  // A setting that Python does not take (the form of a split file, say) is the command line's.
  if (row.keyword.empty()) return "identity-cli " + std::string(row.option) + (value ? "=" + std::string(*value) : "");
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
