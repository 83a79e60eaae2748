#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers/extended_float.h"
#include "core/sets/split_tally.h"

namespace identity {

// The figures of a pair over the records it compares.
struct PairFigures {
  ExtendedFloat reportPercent;  // the report's Total row percentage, as the report computes it
  double percent = 0;           // its exact value, to the nearest double
  std::optional<double> kappa;
};

// The agreement of one ordered pair of splits.
struct PairAgreement {
  std::uint64_t records = 0;           // compared: the splits' length, or the compounds both hold
  std::uint64_t unmatched = 0;         // by compound: the compounds of split 1 of the pair that split 2 lacks
  std::optional<PairFigures> figures;  // none when there is no record to compare: no compound in common
};

// Paired by compound: the identity the compounds were paired under, each split's records, and,
// where unreadable compounds are skipped or where a split has records without a compound, how many
// records of each were left out for them.
struct PairwiseCompoundMatch {
  std::string identity;
  std::vector<std::uint64_t> splitRecords;
  std::optional<std::vector<std::uint64_t>> splitUnreadable = {};
  std::optional<std::vector<std::uint64_t>> splitMissing = {};
};

// Every pair of splits: [i][j] has split i as split 1 and split j as split 2. By position the
// splits are equally long; by compound each pair is compared over the compounds both hold.
struct PairwiseResults {
  std::vector<std::string> splits;  // the names as given
  std::uint64_t records = 0;        // by position
  std::vector<std::vector<PairAgreement>> pairs;
  std::optional<PairwiseCompoundMatch> compoundMatch = {};
};

PairwiseResults MakePairwiseResults(std::vector<std::string> splits,
                                    const std::vector<std::vector<SplitTally>>& tallies);
// The same over splits paired by compound; `unmatched` as CompoundPairwise has it.
PairwiseResults MakeCompoundPairwiseResults(std::vector<std::string> splits,
                                            const std::vector<std::vector<SplitTally>>& tallies,
                                            const std::vector<std::vector<std::uint64_t>>& unmatched,
                                            PairwiseCompoundMatch match);

}  // namespace identity
