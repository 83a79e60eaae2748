/*
 * Spells settings as command-line options, taking their names from the settings table so that
 * messages and parser agree.
 */
#include "cli/options/setting_options.h"

#include "core/settings/setting_table.h"

namespace identity {

std::string_view SettingOption(Setting setting) { return RowOf(setting).option; }

std::string CliSettingWords(Setting setting, std::optional<std::string_view> value) {
  std::string words(SettingOption(setting));
  if (value) {
    words += '=';
    words += *value;
  }
  return words;
}

}  // namespace identity
