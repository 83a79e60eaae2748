#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/options/given_settings.h"
#include "cli/options/setting_options.h"
#include "core/settings/setting_checks.h"

namespace identity {

// Into `value`, the text the call gave `setting` as the core's `read` checks it, when given; the
// refusal in the command line's words, or nothing.
template <typename Checked, typename Value>
std::optional<std::string> TakeChecked(const GivenSettings& given, Setting setting,
                                       CheckedSetting<Checked> (*read)(Setting, std::string_view), Value& value) {
  if (!given.Given(setting)) return std::nullopt;
  CheckedSetting<Checked> checked = read(setting, given.Text(setting));
  if (const auto* refused = std::get_if<WordedMessage>(&checked)) return refused->Text(CliSettingWords);
  value = static_cast<Value>(std::get<Checked>(std::move(checked)));
  return std::nullopt;
}

}  // namespace identity
