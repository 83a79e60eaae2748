#include "cli/options/given_settings.h"

#include <CLI/CLI.hpp>

namespace identity {

namespace {

std::size_t IndexOf(Setting setting) { return static_cast<std::size_t>(setting); }

}  // namespace

GivenSettings::GivenSettings(CLI::App& app) {
  for (const SettingSpec& spec : SettingTable()) {
    const std::size_t at = IndexOf(spec.setting);
    std::string names(spec.option);
    if (!spec.shortOption.empty()) names = std::string(spec.shortOption) + "," + names;
    if (spec.kind == SettingKind::Run || spec.kind == SettingKind::Flag) {
      options_[at] = app.add_flag(names, flags_[at]);
      continue;
    }
    // A repeatable option takes one value each time, so that the splits after it stay positional.
    options_[at] = spec.repeatable ? app.add_option(names, repeated_[at])->allow_extra_args(false)
                                   : app.add_option(names, texts_[at]);
    options_[at]->type_name(std::string(spec.valueName));
    if (spec.choices) options_[at]->check(CLI::IsMember(spec.choices()));
  }
}

bool GivenSettings::Given(Setting setting) const { return options_[IndexOf(setting)]->count() > 0; }

const std::string& GivenSettings::Text(Setting setting) const { return texts_[IndexOf(setting)]; }

const std::vector<std::string>& GivenSettings::Texts(Setting setting) const { return repeated_[IndexOf(setting)]; }

}  // namespace identity
