#pragma once

#include <string>
#include <vector>

#include "core/render/output_format.h"
#include "core/results/named_leakage.h"

namespace identity {

// --leakage: per split, a summary and one entry per compound in two or more sets with its sets
// and records; as text, one JSON document, or CSV lines of split, compound, sets and records.
std::string LeakageOutput(OutputFormat format, const std::string& identity, const std::vector<NamedLeakage>& splits);

}  // namespace identity
