#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare/compound_index.h"
#include "core/read/split_opener.h"
#include "core/sets/split_tally.h"
#include "core/words/worded_message.h"

namespace identity {

// Where a compound was read: the split's name and its record number, from 1.
struct CompoundPlace {
  const std::string& split;
  std::uint64_t record;
};

// Turns a compound's text into what identifies it (a canonical form, a scaffold). No function
// means the text itself; a compound it cannot read is an error that names the place.
using CompoundKeyMaker = std::function<std::string(std::string_view compound, const CompoundPlace& place)>;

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

// A compound the key maker could not read: the file and the message of its FileFormatError.
struct UnreadableRecord {
  std::string file;
  WordedMessage message;
};

// What a pairing gathers beyond the tally. For --differences: the records of the pairs whose
// markers differ and of the unmatched compounds, and every compound the key maker cannot read
// (the pairing goes on without it) instead of an error at the first.
enum class PairingDetail { Tally, Differences };

struct CompoundPairing {
  SplitTally tally;  // over the compounds both splits hold
  std::uint64_t firstRecords = 0;
  std::uint64_t secondRecords = 0;
  std::vector<UnmatchedCompound> onlyInFirst;  // in record order
  std::vector<UnmatchedCompound> onlyInSecond;
  std::vector<RepeatedCompound> repeated;    // split 1's first, each in record order
  std::vector<DifferingPair> differing;      // with PairingDetail::Differences, in split 1's record order
  std::vector<UnreadableRecord> unreadable;  // the same, split 1's first, each in record order
  ByteBlocks kept;                           // what the records as read view
};

// Pairs the records of two splits by their compounds (the rest of each record) instead of their
// positions: split 1 is read whole into a table of its compounds, then split 2 is looked up in it
// one record at a time. Where a compound is repeated in one split the pairing fails: the tally
// then stands for nothing, and `repeated` says why.
class CompoundPairer {
 public:
  explicit CompoundPairer(CompoundKeyMaker keyOf = {}, PairingDetail detail = PairingDetail::Tally);
  ~CompoundPairer();
  CompoundPairer(const CompoundPairer&) = delete;
  CompoundPairer& operator=(const CompoundPairer&) = delete;

  void ReadFirst(RecordStream& first, const std::string& name);
  // Once split 1 has been read.
  CompoundPairing PairSecond(RecordStream& second, const std::string& name);

 private:
  struct Table;
  // The key of a record's compound, or nothing for one the key maker cannot read when every such
  // compound is gathered.
  std::optional<std::string_view> KeyOf(std::string_view compound, const CompoundPlace& place);
  // The record as read, its bytes kept with the result.
  ReadRecord Keep(std::uint64_t number, const SplitRecord& record);

  CompoundKeyMaker keyOf_;
  PairingDetail detail_;
  std::unique_ptr<Table> table_;
  std::string key_;
  CompoundPairing result_;
};

// Opens and pairs two named splits; split 2 is opened once split 1 has been read, so a failure of
// split 1 always wins.
CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf = {}, PairingDetail detail = PairingDetail::Tally);

}  // namespace identity
