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
  std::vector<std::uint64_t> leftOut;                 // of each split, the records the rule for repeats leaves out
  std::vector<std::vector<SplitTally>> tallies;       // [i][j]: split i as split 1, over the compounds both hold
  std::vector<std::vector<std::uint64_t>> unmatched;  // [i][j]: the compounds of split i that split j lacks
};

// Many splits, each read once: their compounds are numbered in one index that all share, and each
// split keeps, per compound number, the record that holds it and its marker (9 bytes). A compound
// that stands twice in one split is listed in `Repeated` and paired as the rules say: each pair
// as the two splits alone would be.
class CompoundSplits {
 public:
  explicit CompoundSplits(CompoundKeyMaker keyOf = {}, PairingRules rules = {})
      : keys_(std::move(keyOf), rules.skipUnreadable), drop_(rules.repeats == RepeatedCompounds::Drop) {}

  void Add(RecordStream& split, const std::string& name);
  const std::vector<RepeatedCompound>& Repeated() const { return repeated_; }
  // With PairingRules::skipUnreadable, the records left out for them, by split number and record.
  const std::vector<UnreadableRecord>& Unreadable() const { return keys_.Unreadable(); }
  // The records without a compound, by split number and record.
  const std::vector<MissingRecord>& Missing() const { return keys_.Missing(); }
  CompoundPairwise PairEvery() const;

 private:
  struct Split {
    std::uint64_t records = 0;
    std::uint64_t repeats = 0;            // records whose compound an earlier record holds
    std::vector<std::uint64_t> recordOf;  // by compound number: its record, 0 when the split lacks it
    std::vector<unsigned char> markerOf;
    std::vector<bool> repeated;  // by compound number: it stands again in this split
  };

  // Whether a pair leaves the compound out because the split repeats it.
  bool LeftOut(const Split& split, std::size_t compound) const {
    return drop_ && compound < split.repeated.size() && split.repeated[compound];
  }

  CompoundKeyer keys_;
  bool drop_;
  CompoundIndex<std::uint32_t> index_;  // each compound's number, from 0 in the order first seen
  std::vector<Split> splits_;
  std::vector<RepeatedCompound> repeated_;
};

}  // namespace identity
