#pragma once

#include <optional>
#include <string>

#include "cli/options/options.h"

namespace identity {

// What is wrong when an output file (-o or --plot) is one of the splits, by any name or link, or the
// key cache or a file SQLite keeps beside it, there yet or not: writing it would destroy the split
// before or while it is read, or the cache under SQLite. Nothing when none is.
std::optional<std::string> OutputOverwritingAnInput(const CliOptions& options);

}  // namespace identity
