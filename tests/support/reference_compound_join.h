#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/sets/split_tally.h"
#include "tests/support/record_list.h"

namespace identity::test {

// A split as its records' set markers and compounds.
using MarkedCompounds = std::vector<std::pair<char, std::string>>;

struct ReferenceJoin {
  SplitTally tally;  // over the compounds each split holds once
  std::uint64_t onlyInFirst = 0;
  std::uint64_t onlyInSecond = 0;
  bool repeated = false;  // a compound stands twice in one split
};

// The records of such a split: keys "<marker><record number> ", the compounds as their rests.
RecordList RecordsOf(const MarkedCompounds& split);

// Joins two splits on their compounds by looking each one up in the other in turn: the plain
// reference for the pairing by compound.
ReferenceJoin ReferenceCompoundJoin(const MarkedCompounds& first, const MarkedCompounds& second);

// Two splits as a rule for repeated compounds leaves them to be paired: with First, each split's
// first record of each compound; with Drop, without every compound that either split repeats.
std::pair<MarkedCompounds, MarkedCompounds> WithoutRepeats(const MarkedCompounds& first, const MarkedCompounds& second,
                                                           RepeatedCompounds rule);

}  // namespace identity::test
