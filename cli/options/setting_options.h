#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/words/setting.h"

namespace identity {

// The option that gives a setting: "--labels".
std::string_view SettingOption(Setting setting);

// A setting in a message as the user types it: "--labels", "--compound-identity=scaffold".
std::string CliSettingWords(Setting setting, std::optional<std::string_view> value);

}  // namespace identity
