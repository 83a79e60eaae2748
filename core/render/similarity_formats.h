#pragma once

#include <string>

#include "core/render/output_format.h"
#include "core/results/similarity_results.h"

namespace identity {

// --similarity: the fingerprint, then per split and held-out set the summary of the held-out
// compounds' similarities to their nearest training compounds, and per split its nearest pairs;
// as text, one JSON document, or CSV lines of the summaries. With `perCompound`, every held-out
// compound with its nearest training compound too (in CSV instead of the summaries); with
// `unreadableSkipped`, the records left out as unreadable.
std::string SimilarityOutput(OutputFormat format, const SimilarityResults& results, bool perCompound,
                             bool unreadableSkipped);

// A threshold as the outputs name it: "0.4", "1".
std::string ThresholdText(double threshold);

}  // namespace identity
