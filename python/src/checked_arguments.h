#pragma once

#include <cstdint>
#include <vector>

#include "core/settings/setting_checks.h"
#include "python/src/setting_arguments.h"

namespace identity::python {

// Keyword arguments as the core checks them, so that Python accepts what the command line accepts;
// a refusal is a ValueError (std::invalid_argument) naming the keyword, as `words` writes it, and
// the value given: "fingerprint_radius= takes a radius from 0 to 8, not 9". A count may be checked
// without the GIL; similarities need it, to show the values as Python does.
std::int64_t CheckedCountArgument(Setting setting, std::int64_t value, SettingWords words = PythonSettingWords);
std::vector<double> CheckedSimilaritiesArgument(Setting setting, const std::vector<double>& values);

}  // namespace identity::python
