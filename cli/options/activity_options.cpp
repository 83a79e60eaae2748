/*
 * Registers the options of --activities as plain texts and, after the parse, turns them into
 * ActivitySettings or the message of a wrong call. AddActivityOptions must have run on the same
 * app before that parse, because ActivitySettingsFrom asks the app which options were given and
 * CLI11 throws for a name it does not know. The texts are bound by reference, so they must outlive
 * the parse. failOnConflict is checked here but not carried into the settings; the caller takes it
 * from the texts.
 */
#include "cli/options/activity_options.h"

#include "cli/options/setting_options.h"
#include "core/activities/activity_tolerance.h"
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
  app.add_flag("--duplicates", texts.duplicates);
  app.add_option("--activity-tolerance", texts.tolerance)->type_name("T");
  app.add_flag("--fail-on-conflict", texts.failOnConflict);
}

std::variant<ActivitySettings, std::string> ActivitySettingsFrom(const ActivityTexts& texts, const CLI::App& app,
                                                                 bool activities) {
  const std::string column(SettingOption(Setting::ActivityColumn));
  // Being given is enough to be refused, even with the default value: --activity-kind=auto without
  // --activities is a wrong call.
  if (!activities) {
    for (const Setting setting : {Setting::ActivityColumn, Setting::ActivityKind, Setting::MaxClasses})
      if (app.count(std::string(SettingOption(setting))) > 0)
        return std::string(SettingOption(setting)) + " applies to --activities";
    for (const char* option : {"--duplicates", "--activity-tolerance", "--fail-on-conflict"})
      if (app.count(option) > 0) return std::string(option) + " applies to --activities";
    return ActivitySettings{};
  }
  if (!texts.duplicates)
    for (const char* option : {"--activity-tolerance", "--fail-on-conflict"})
      if (app.count(option) > 0) return std::string(option) + " applies to --duplicates";
  if (texts.columns.empty()) return "--activities needs " + column + "=NAME";
  ActivitySettings settings;
  settings.columns = texts.columns;
  settings.kind = texts.kind == "class" ? ActivityKind::Class : ActivityKind::Automatic;
  if (app.count(std::string(SettingOption(Setting::MaxClasses))) > 0) {
    // The lower bound is tested before the cast to std::size_t, which would turn a negative number
    // into a huge limit.
    const auto limit = ParseRowNumber(texts.maxClasses);
    if (!limit || *limit < 1)
      return std::string(SettingOption(Setting::MaxClasses)) + " takes a number of classes, at least 1";
    settings.maxClasses = static_cast<std::size_t>(*limit);
  }
  settings.duplicates = texts.duplicates;
  if (app.count("--activity-tolerance") > 0) {
    const auto tolerance = ParseActivityTolerance(texts.tolerance);
    if (!tolerance) return "--activity-tolerance takes a difference, at least 0 (0.5), or a ratio, at least 1 (3x)";
    settings.tolerance = *tolerance;
  }
  return settings;
}

}  // namespace identity
