#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "split_opener.h"
#include "split_tally.h"

namespace identity {

// Where a compound was read: the split's name and its record number, from 1.
struct CompoundPlace {
  const std::string& split;
  std::uint64_t record;
};

// Turns a compound's text into what identifies it (a canonical form, a scaffold). No function
// means the text itself; a compound it cannot read is an error that names the place.
using CompoundKeyMaker = std::function<std::string(std::string_view compound, const CompoundPlace& place)>;

// A compound that one split holds and the other does not, by the text of its first record.
struct UnmatchedCompound {
  std::uint64_t record = 0;
  std::string compound;
};

// A compound that one split holds twice, so it cannot be paired.
struct RepeatedCompound {
  int split = 1;  // 1 or 2
  std::uint64_t firstRecord = 0;
  std::uint64_t record = 0;  // where it stands again
  std::string compound;
};

struct CompoundPairing {
  SplitTally tally;  // over the compounds both splits hold
  std::uint64_t firstRecords = 0;
  std::uint64_t secondRecords = 0;
  std::vector<UnmatchedCompound> onlyInFirst;  // in record order
  std::vector<UnmatchedCompound> onlyInSecond;
  std::vector<RepeatedCompound> repeated;  // split 1's first, each in record order
};

// Pairs the records of two splits by their compounds (the rest of each record) instead of their
// positions: split 1 is read whole into a table of its compounds, then split 2 is looked up in it
// one record at a time. Where a compound is repeated in one split the pairing fails: the tally
// then stands for nothing, and `repeated` says why.
class CompoundPairer {
 public:
  explicit CompoundPairer(CompoundKeyMaker keyOf = {});
  ~CompoundPairer();
  CompoundPairer(const CompoundPairer&) = delete;
  CompoundPairer& operator=(const CompoundPairer&) = delete;

  void ReadFirst(RecordStream& first, const std::string& name);
  // Once split 1 has been read.
  CompoundPairing PairSecond(RecordStream& second, const std::string& name);

 private:
  struct Table;
  CompoundKeyMaker keyOf_;
  std::unique_ptr<Table> table_;
  CompoundPairing result_;
};

// Opens and pairs two named splits; split 2 is opened once split 1 has been read, so a failure of
// split 1 always wins.
CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf = {});

}  // namespace identity
