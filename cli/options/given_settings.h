#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/settings/setting_table.h"

// Declared only, so that what includes this header does not compile CLI11.
namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace identity {

// Every setting of the settings table as an option of `app`, and what the call gave for each, as typed.
class GivenSettings {
 public:
  explicit GivenSettings(CLI::App& app);
  GivenSettings(const GivenSettings&) = delete;  // `app` writes into this one
  GivenSettings& operator=(const GivenSettings&) = delete;

  bool Given(Setting setting) const;
  const std::string& Text(Setting setting) const;
  const std::vector<std::string>& Texts(Setting setting) const;  // of a repeatable setting, in the call's order

 private:
  std::array<std::string, kSettingCount> texts_;
  std::array<std::vector<std::string>, kSettingCount> repeated_;
  std::array<bool, kSettingCount> flags_{};
  std::array<CLI::Option*, kSettingCount> options_{};
};

}  // namespace identity
