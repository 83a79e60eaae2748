#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <variant>
#include <vector>

#include "core/results/activity_results.h"

namespace identity {

// --activity-column, --activity-kind and --max-classes as given.
struct ActivityTexts {
  std::vector<std::string> columns;
  std::string kind = "auto";
  std::string maxClasses;
  bool duplicates = false;
  std::string tolerance;
  bool failOnConflict = false;
};

void AddActivityOptions(CLI::App& app, ActivityTexts& texts);

// The settings, or the wrong call: a column is needed with --activities, and the options apply to it
// alone; --activity-tolerance and --fail-on-conflict to --duplicates.
std::variant<ActivitySettings, std::string> ActivitySettingsFrom(const ActivityTexts& texts, const CLI::App& app,
                                                                 bool activities);

}  // namespace identity
