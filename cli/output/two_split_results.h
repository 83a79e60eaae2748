#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "agreement_measures.h"
#include "agreement_statistics.h"

namespace identity {

// With --match=compound: under which identity the compounds were paired, and how many of them
// only one split holds.
struct CompoundMatch {
  std::string identity;
  std::uint64_t onlyInSplit1 = 0;
  std::uint64_t onlyInSplit2 = 0;
};

// Everything the outputs of a comparison of two splits draw on: two equally long splits by
// position, or the compounds both hold.
struct TwoSplitResults {
  std::string split1;  // the names as given
  std::string split2;
  ReportFigures figures;
  ContingencyTable table;
  std::optional<CompoundMatch> compoundMatch = {};
};

}  // namespace identity
