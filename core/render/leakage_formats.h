#pragma once

#include <string>
#include <vector>

#include "core/render/output_format.h"
#include "core/results/named_leakage.h"

namespace identity {

// --leakage: per split, a summary and one entry per compound in two or more sets with its sets
// and records; as text, one JSON document, or CSV lines of split, compound, sets and records. With
// `unreadableSkipped`, the records left out as unreadable are counted (in CSV, a line each, its
// set "unreadable" and its compound as written).
std::string LeakageOutput(OutputFormat format, const std::string& identity, const std::vector<NamedLeakage>& splits,
                          bool unreadableSkipped = false);

}  // namespace identity
