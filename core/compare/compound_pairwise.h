#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/compare/compound_index.h"
#include "core/compare/compound_pairing.h"
#include "core/read/record_stream.h"
#include "core/sets/split_tally.h"

namespace identity {

// Every pair of many splits joined by their compounds.
struct CompoundPairwise {
  std::vector<std::uint64_t> records;                 // of each split
  std::vector<std::vector<SplitTally>> tallies;       // [i][j]: split i as split 1, over the compounds both hold
  std::vector<std::vector<std::uint64_t>> unmatched;  // [i][j]: the compounds of split i that split j lacks
};

// Many splits, each read once: their compounds are numbered in one index that all share, and each
// split keeps, per compound number, the record that holds it and its marker (9 bytes). A compound
// that stands twice in one split is listed in `Repeated`, and the pairs then stand for nothing.
class CompoundSplits {
 public:
  explicit CompoundSplits(CompoundKeyMaker keyOf = {}) : keyOf_(std::move(keyOf)) {}

  void Add(RecordStream& split, const std::string& name);
  const std::vector<RepeatedCompound>& Repeated() const { return repeated_; }
  CompoundPairwise PairEvery() const;

 private:
  struct Split {
    std::uint64_t records = 0;
    std::vector<std::uint64_t> recordOf;  // by compound number: its record, 0 when the split lacks it
    std::vector<unsigned char> markerOf;
  };

  CompoundKeyMaker keyOf_;
  struct NoValue {};
  CompoundIndex<NoValue> index_;
  std::vector<Split> splits_;
  std::vector<RepeatedCompound> repeated_;
};

}  // namespace identity
