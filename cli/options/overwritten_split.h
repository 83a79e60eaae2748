#pragma once

#include <optional>
#include <string>

#include "cli/options/options.h"

namespace identity {

// What is wrong when an output file (-o or --plot) is one of the splits, by any name or link:
// writing it would destroy the split before or while it is read. Nothing when none is.
std::optional<std::string> OutputOverwritingASplit(const CliOptions& options);

}  // namespace identity
