#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/compare/agreement_measures.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

// Paired by compound: under which identity, how many compounds only one split holds, and, where
// unreadable compounds are skipped or where a split has records without a compound, how many
// records of each split were left out for them.
struct CompoundMatch {
  std::string identity;
  std::uint64_t onlyInSplit1 = 0;
  std::uint64_t onlyInSplit2 = 0;
  std::optional<std::array<std::uint64_t, 2>> unreadable = {};
  std::optional<std::array<std::uint64_t, 2>> missing = {};
};

// Two splits compared, everything every output draws on, computed once: two equally long splits by
// position, or the compounds both hold. There is at least one record to compare: splits paired by
// compound that hold no compound in common have no figures.
struct TwoSplitResults {
  std::string split1;  // the names as given
  std::string split2;
  ReportFigures figures;
  ContingencyTable table;
  // Each cell of the table as a percentage of all records, computed as the report's total is.
  std::array<std::array<ExtendedFloat, kCategoryCount>, kCategoryCount> cellPercents{};
  std::optional<double> kappa;                           // see CohenKappa
  std::array<std::optional<double>, kSetCount> jaccard;  // see JaccardIndices
  std::optional<CompoundMatch> compoundMatch = {};
};

TwoSplitResults MakeTwoSplitResults(std::string split1, std::string split2, const SplitTally& tally,
                                    std::optional<CompoundMatch> compoundMatch = {});

}  // namespace identity
