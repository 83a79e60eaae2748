#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options/given_settings.h"

namespace identity {

// What is wrong with where the call gives its settings, by the settings table: the first given
// setting that excludes another given one ("--table excludes --pairwise"), else the first given
// where it does not apply, none of its scopes being `present` ("--top applies to --similarity").
std::optional<std::string> MisplacedSetting(const GivenSettings& given, const std::vector<Scope>& present);

}  // namespace identity
