/*
 * Finds the option of a setting by using the enum's value as an index into a fixed table, and
 * words a setting with its value on top of that lookup.
 */
#include "cli/options/setting_options.h"

#include <array>

namespace identity {

namespace {

// In the order of Setting.
constexpr std::array<std::string_view, 11> kOptions{
    "--labels",          "--label-column",  "--compound-column", "--records", "--compound-identity", "--max-atoms",
    "--activity-column", "--activity-kind", "--max-classes",     "--cache",   "--cache-limit"};

}  // namespace

// The index is not range-checked, so a setting added or moved in the enum needs the same change in
// kOptions.
std::string_view SettingOption(Setting setting) { return kOptions[static_cast<std::size_t>(setting)]; }

std::string CliSettingWords(Setting setting, std::optional<std::string_view> value) {
  std::string words(SettingOption(setting));
  if (value) {
    words += '=';
    words += *value;
  }
  return words;
}

}  // namespace identity
