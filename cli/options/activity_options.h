#pragma once

#include <string>
#include <variant>

#include "core/results/activity_results.h"

namespace identity {

class GivenSettings;

// The settings of --activities, or the wrong call: a column is needed, and each value must be one
// its option takes. (Where the options apply, the settings table says.)
std::variant<ActivitySettings, std::string> ActivitySettingsFrom(const GivenSettings& given, bool activities);

}  // namespace identity
