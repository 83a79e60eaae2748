/*
 * Turns the texts given with --activities into typed settings, or returns the wording of the first
 * refusal. The checks run in a fixed order, so a call with several bad values hears of one at a
 * time.
 */
#include "cli/options/activity_options.h"

#include "cli/options/checked_option.h"
#include "core/activities/activity_tolerance.h"

namespace identity {

std::variant<ActivitySettings, std::string> ActivitySettingsFrom(const GivenSettings& given, bool activities) {
  // Outside this mode the defaults are returned before the column is asked for, so its absence is
  // no error.
  if (!activities) return ActivitySettings{};
  if (!given.Given(Setting::ActivityColumn))
    return std::string(SettingOption(Setting::Activities)) + " needs " +
           CliSettingWords(Setting::ActivityColumn, "NAME");
  ActivitySettings settings;
  settings.columns = given.Texts(Setting::ActivityColumn);
  // Any text but "class", including none, means Automatic.
  settings.kind = given.Text(Setting::ActivityKind) == "class" ? ActivityKind::Class : ActivityKind::Automatic;
  if (given.Given(Setting::Decimal)) settings.decimal = *ValueNamed(kDecimalMarkNames, given.Text(Setting::Decimal));
  // When the option is not given, maxClasses keeps its default.
  if (const auto refusal = TakeChecked(given, Setting::MaxClasses, CountFromText, settings.maxClasses)) return *refusal;
  settings.duplicates = given.Given(Setting::Duplicates);
  if (given.Given(Setting::ActivityTolerance)) {
    const auto tolerance = ParseActivityTolerance(given.Text(Setting::ActivityTolerance));
    if (!tolerance)
      return std::string(SettingOption(Setting::ActivityTolerance)) +
             " takes a difference, at least 0 (0.5), or a ratio, at least 1 (3x)";
    settings.tolerance = *tolerance;
  }
  return settings;
}

}  // namespace identity
