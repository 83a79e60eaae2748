#pragma once

#include <string>
#include <variant>

#include "cli/options/given_settings.h"
#include "core/results/activity_results.h"

namespace identity {

// The settings of --activities, or the wrong call: a column is needed, and each value must be one
// its option takes. (Where the options apply, the settings table says.)
std::variant<ActivitySettings, std::string> ActivitySettingsFrom(const GivenSettings& given, bool activities);

}  // namespace identity
