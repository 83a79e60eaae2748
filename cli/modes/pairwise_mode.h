#pragma once

#include "cli/modes/mode.h"
#include "core/render/pairwise_formats.h"

namespace identity {

// The agreement and kappa of every pair of two or more splits.
CliModeOutcome RunPairwiseMode(const CliModeContext& context);

// Writes the results of either pairing in the format and to the files the call names.
void WritePairwise(const CliModeContext& context, const PairwiseResults& results);

}  // namespace identity
