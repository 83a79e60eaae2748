/*
 * Registers each row of the settings table as a CLI11 option that writes into this object's
 * arrays, and later answers from them. The object must be built before the app parses, and its
 * getters tell something only afterwards.
 */
#include "cli/options/given_settings.h"

#include <CLI/CLI.hpp>

namespace identity {

namespace {

// The enum's value is the slot in all four arrays.
std::size_t IndexOf(Setting setting) { return static_cast<std::size_t>(setting); }

}  // namespace

GivenSettings::GivenSettings(CLI::App& app) {
  for (const SettingRow& row : SettingTable()) {
    const std::size_t at = IndexOf(row.setting);
    std::string names(row.option);
    if (!row.shortOption.empty()) names = std::string(row.shortOption) + "," + names;
    if (row.kind == SettingKind::Run || row.kind == SettingKind::Flag) {
      // Flags take no value, so the value name and choices below are skipped.
      options_[at] = app.add_flag(names, flags_[at]);
      continue;
    }
    // A repeatable option takes one value each time, so that the splits after it stay positional.
    options_[at] = row.repeatable ? app.add_option(names, repeated_[at])->allow_extra_args(false)
                                  : app.add_option(names, texts_[at]);
    options_[at]->type_name(std::string(row.valueName));
    if (row.choices) options_[at]->check(CLI::IsMember(row.choices()));
  }
}

bool GivenSettings::Given(Setting setting) const { return options_[IndexOf(setting)]->count() > 0; }

// Stays empty for a repeatable setting, whose values go to Texts.
const std::string& GivenSettings::Text(Setting setting) const { return texts_[IndexOf(setting)]; }

const std::vector<std::string>& GivenSettings::Texts(Setting setting) const { return repeated_[IndexOf(setting)]; }

}  // namespace identity
