#pragma once

#include <string>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/results/two_split_results.h"
#include "core/runs/comparison_run.h"

namespace identity::python {

// Two splits compared: everything the Python Comparison shows, drawn from the same figures as the
// report and identity-cli's outputs.
struct Comparison {
  TwoSplitResults results;
  std::vector<UnmatchedCompound> onlyInFirst = {};  // with match by compound, records from 0
  std::vector<UnmatchedCompound> onlyInSecond = {};

  std::string Report() const;  // the 28-line results file, byte for byte
  std::string Json() const;    // identity-cli --table --format=json
  std::string Svg() const;     // identity-cli --table --plot
};

// The comparison a run made, or the ValueError of its refusal.
Comparison ComparisonOf(ComparisonRun run);

}  // namespace identity::python
