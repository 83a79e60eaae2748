#include "cli/options/activity_options.h"

#include "cli/options/setting_options.h"
#include "core/forms/index_split.h"

namespace identity {

void AddActivityOptions(CLI::App& app, ActivityTexts& texts) {
  app.add_option(std::string(SettingOption(Setting::ActivityColumn)), texts.columns)
      ->type_name("NAME|N")
      ->allow_extra_args(false);  // each --activity-column one column, the splits after it positional
  app.add_option(std::string(SettingOption(Setting::ActivityKind)), texts.kind)
      ->type_name("KIND")
      ->check(CLI::IsMember({"auto", "class"}));
  app.add_option(std::string(SettingOption(Setting::MaxClasses)), texts.maxClasses)->type_name("N");
}

std::variant<ActivitySettings, std::string> ActivitySettingsFrom(const ActivityTexts& texts, const CLI::App& app,
                                                                 bool activities) {
  const std::string column(SettingOption(Setting::ActivityColumn));
  if (!activities) {
    for (const Setting setting : {Setting::ActivityColumn, Setting::ActivityKind, Setting::MaxClasses})
      if (app.count(std::string(SettingOption(setting))) > 0)
        return std::string(SettingOption(setting)) + " applies to --activities";
    return ActivitySettings{};
  }
  if (texts.columns.empty()) return "--activities needs " + column + "=NAME";
  ActivitySettings settings;
  settings.columns = texts.columns;
  settings.kind = texts.kind == "class" ? ActivityKind::Class : ActivityKind::Automatic;
  if (app.count(std::string(SettingOption(Setting::MaxClasses))) > 0) {
    const auto limit = ParseRowNumber(texts.maxClasses);
    if (!limit || *limit < 1)
      return std::string(SettingOption(Setting::MaxClasses)) + " takes a number of classes, at least 1";
    settings.maxClasses = static_cast<std::size_t>(*limit);
  }
  return settings;
}

}  // namespace identity
