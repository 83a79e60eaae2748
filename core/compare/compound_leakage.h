#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/read/record_stream.h"
#include "core/sets/set_category.h"

namespace identity {

// A record of a compound that stands more than once in a split.
struct CompoundRecord {
  std::uint64_t record = 0;  // from 1
  SetCategory category = SetCategory::NoSet;
};

// A compound in two or more sets, with every record of it in record order.
struct LeakedCompound {
  std::string compound;  // as the identity sees it
  std::vector<CompoundRecord> records;
};

struct SplitLeakage {
  std::uint64_t records = 0;
  std::uint64_t compounds = 0;                // distinct ones
  std::vector<LeakedCompound> inSeveralSets;  // by their first record
  std::uint64_t repeatedWithinOneSet = 0;     // compounds with two or more records, all in one set
  std::vector<UnreadableRecord> unreadable;   // left out, when they are skipped
  std::vector<MissingRecord> missing = {};    // records without a compound, in no set and no count above
};

// Which compounds of one split stand in two or more of the four sets, training or held out alike;
// records in no set join no set.
// With `skipUnreadable`, a compound the key maker cannot read is left out instead of an error.
SplitLeakage FindLeakage(RecordStream& split, const std::string& name, const CompoundKeyMaker& keyOf = {},
                         bool skipUnreadable = false);

}  // namespace identity
