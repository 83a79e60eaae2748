#pragma once

#include <string>
#include <vector>

#include "cli_options.h"
#include "compound_leakage.h"

namespace identity {

// The leakage of one split, with its name as given.
struct NamedLeakage {
  std::string split;
  SplitLeakage leakage;
};

// --leakage: per split, a summary and one entry per compound in two or more sets with its sets
// and records; as text, one JSON document, or CSV lines of split, compound, sets and records.
std::string LeakageOutput(OutputFormat format, const std::string& identity, const std::vector<NamedLeakage>& splits);

}  // namespace identity
