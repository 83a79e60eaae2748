#pragma once

#include <string>
#include <vector>

#include "core/render/output_format.h"
#include "core/results/named_leakage.h"
#include "core/results/similarity_results.h"

namespace identity::python {

// What identity-cli writes for a run that Python made with records from 0: its outputs count them
// from 1, as the command line does, so that report() and to_dict() are the command line's own.
std::string LeakageOutputFromOne(OutputFormat format, const std::string& identity, std::vector<NamedLeakage> splits,
                                 bool unreadableSkipped);
std::string SimilarityOutputFromOne(OutputFormat format, SimilarityResults results, bool unreadableSkipped);

}  // namespace identity::python
