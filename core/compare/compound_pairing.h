#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare/byte_blocks.h"
#include "core/compare/compound_key_maker.h"
#include "core/compare/compound_keyer.h"
#include "core/read/split_opener.h"
#include "core/sets/split_tally.h"
#include "core/words/name_table.h"

namespace identity {

// A record as it was read: its number from 1, its key and the rest of its line, as views into the
// bytes its pairing keeps.
struct ReadRecord {
  std::uint64_t record = 0;
  std::string_view key;
  std::string_view text;
};

// A compound that one split holds and the other does not, by the text of its first record.
struct UnmatchedCompound {
  std::uint64_t record = 0;
  std::string compound;  // as the identity sees it
  ReadRecord read = {};  // with PairingDetail::Differences
};

// A compound that one split holds twice, so it cannot be paired.
struct RepeatedCompound {
  int split = 1;  // 1 or 2; of many splits, its number from 1
  std::uint64_t firstRecord = 0;
  std::uint64_t record = 0;  // where it stands again
  std::string compound;
};

// A compound both splits hold in records whose set markers differ.
struct DifferingPair {
  ReadRecord first;
  ReadRecord second;
};

// What a pairing gathers beyond the tally. For --differences: the records of the pairs whose
// markers differ and of the unmatched compounds, and every compound the key maker cannot read
// (the pairing goes on without it) instead of an error at the first.
enum class PairingDetail { Tally, Differences };

// What a pairing does with a compound that stands again in one split: refuse to pair (the tally
// then stands for nothing), pair the compound's first record of each split, or leave every record
// of it out, in both splits.
enum class RepeatedCompounds { Refuse, First, Drop };

// Each rule by the name every face gives it.
inline constexpr NameTable<RepeatedCompounds, 3> kRepeatedCompoundsNames{{
    {"refuse", RepeatedCompounds::Refuse},
    {"first", RepeatedCompounds::First},
    {"drop", RepeatedCompounds::Drop},
}};

struct PairingRules {
  RepeatedCompounds repeats = RepeatedCompounds::Refuse;
  bool skipUnreadable = false;  // a compound the key maker cannot read is left out, not an error
};

struct CompoundPairing {
  SplitTally tally;  // over the compounds both splits hold
  std::uint64_t firstRecords = 0;
  std::uint64_t secondRecords = 0;
  std::vector<UnmatchedCompound> onlyInFirst;  // in record order
  std::vector<UnmatchedCompound> onlyInSecond;
  std::vector<RepeatedCompound> repeated;    // split 1's first, each in record order
  std::array<std::uint64_t, 2> leftOut{};    // by split, the records the rule for repeats leaves out
  std::vector<DifferingPair> differing;      // with PairingDetail::Differences, in split 1's record order
  std::vector<UnreadableRecord> unreadable;  // with Differences or skipUnreadable, split 1's first, in record order
  std::vector<MissingRecord> missing = {};   // records without a compound, split 1's first, in record order
  ByteBlocks kept;                           // what the records as read view
};

// Pairs the records of two splits by their compounds (the rest of each record) instead of their
// positions: split 1 is read whole into a table of its compounds, then split 2 is looked up in it
// a batch of records at a time, their memory fetched together. A compound repeated in one split is
// listed in `repeated` and paired as the rules say.
class CompoundPairer {
 public:
  explicit CompoundPairer(CompoundKeyMaker keyOf = {}, PairingDetail detail = PairingDetail::Tally,
                          PairingRules rules = {});
  ~CompoundPairer();
  CompoundPairer(const CompoundPairer&) = delete;
  CompoundPairer& operator=(const CompoundPairer&) = delete;

  void ReadFirst(RecordStream& first, const std::string& name);
  // Once split 1 has been read.
  CompoundPairing PairSecond(RecordStream& second, const std::string& name);

 private:
  struct Table;
  // The record as read, its bytes kept with the result.
  ReadRecord Keep(std::uint64_t number, const SplitRecord& record);
  // The tally, the differing pairs and the compounds only split 1 holds, from the table once
  // split 2 has been read (`pairedCompounds` of its compounds paired), without the compounds the
  // rules leave out.
  void Finish(std::vector<std::pair<std::uint64_t, ReadRecord>>& differing, std::uint64_t pairedCompounds);

  PairingDetail detail_;
  bool drop_;
  CompoundKeyer keys_;
  std::unique_ptr<Table> table_;
  CompoundPairing result_;
};

// Opens and pairs two named splits; split 2 is opened once split 1 has been read, so a failure of
// split 1 always wins.
CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf = {}, PairingDetail detail = PairingDetail::Tally,
                                  PairingRules rules = {});

}  // namespace identity
