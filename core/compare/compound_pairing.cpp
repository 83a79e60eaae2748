#include "core/compare/compound_pairing.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>

#include "core/compare/buffered_pair_tally.h"
#include "core/compare/compound_batches.h"
#include "core/compare/compound_index.h"
#include "core/read/background_record_stream.h"

namespace identity {

// Split 1's compounds, each with where it stands, its marker and the marker of split 2 it was
// paired with; with PairingDetail::Differences also its record as read, in the index's order.
struct CompoundPairer::Table {
  // 8 bytes beside each compound, read byte by byte so that its piece of the arena needs no
  // alignment: a record number of 40 bits (split 1's until the compound is paired, then split 2's:
  // a repeat in either split names the record it repeats), both markers and two flags.
  struct Entry {
    std::array<std::uint8_t, 5> record{};  // little end first
    unsigned char marker = 0;
    unsigned char pairedMarker = 0;
    std::uint8_t paired : 1 = 0;
    std::uint8_t repeated : 1 = 0;  // in either split

    std::uint64_t Record() const {
      std::uint64_t number = 0;
      for (std::size_t at = record.size(); at-- > 0;) number = number << 8 | record[at];
      return number;
    }
    void SetRecord(std::uint64_t number) {
      if (number >> 40 != 0) throw std::length_error("more than 2^40 - 1 records in a split");
      for (std::uint8_t& byte : record) {
        byte = static_cast<std::uint8_t>(number);
        number >>= 8;
      }
    }
  };
  static_assert(sizeof(Entry) == 8);

  CompoundIndex<Entry> index;
  std::deque<ReadRecord> read;  // in the index's order
};

CompoundPairer::CompoundPairer(CompoundKeyMaker keyOf, PairingDetail detail, PairingRules rules)
    : detail_(detail),
      drop_(rules.repeats == RepeatedCompounds::Drop),
      keys_(std::move(keyOf), detail == PairingDetail::Differences || rules.skipUnreadable),
      table_(std::make_unique<Table>()) {}

CompoundPairer::~CompoundPairer() = default;

ReadRecord CompoundPairer::Keep(std::uint64_t number, const SplitRecord& record) {
  return {number, result_.kept.Keep(record.key), result_.kept.Keep(record.rest)};
}

void CompoundPairer::ReadFirst(RecordStream& first, const std::string& name) {
  const bool keep = detail_ == PairingDetail::Differences;
  CompoundBatches batches(first, keys_, name, 1);
  VisitInBatches(batches, table_->index, [&](const BatchedRecord& record, std::uint64_t hash) {
    if (!record.compound) return;
    if (const auto found = table_->index.Find(*record.compound, hash)) {
      Table::Entry& entry = table_->index.ValueAt(*found);
      entry.repeated = 1;
      result_.repeated.push_back({1, entry.Record(), record.number, std::string(record.read.rest)});
      ++result_.leftOut[0];
      return;
    }
    Table::Entry entry;
    entry.SetRecord(record.number);
    entry.marker = static_cast<unsigned char>(record.read.key.front());
    table_->index.Add(*record.compound, hash, entry);
    if (keep) table_->read.push_back(Keep(record.number, record.read));
  });
  result_.firstRecords = batches.RecordsRead();
}

CompoundPairing CompoundPairer::PairSecond(RecordStream& second, const std::string& name) {
  const bool keep = detail_ == PairingDetail::Differences;
  // Split 2's compounds that split 1 lacks, each by its place in onlyInSecond.
  CompoundIndex<std::uint32_t> unmatched;
  std::vector<bool> unmatchedRepeated;                          // by place in onlyInSecond
  std::vector<std::pair<std::uint64_t, ReadRecord>> differing;  // by the handle of split 1's compound
  std::uint64_t pairedCompounds = 0;
  CompoundBatches batches(second, keys_, name, 2);
  VisitInBatches(batches, table_->index, [&](const BatchedRecord& record, std::uint64_t hash) {
    if (!record.compound) return;
    const std::uint64_t number = record.number;
    const auto found = table_->index.Find(*record.compound, hash);
    if (!found) {
      if (const auto seen = unmatched.Find(*record.compound)) {
        const std::uint32_t place = unmatched.ValueAt(*seen);
        result_.repeated.push_back({2, result_.onlyInSecond[place].record, number, std::string(record.read.rest)});
        unmatchedRepeated[place] = true;
        ++result_.leftOut[1];
      } else {
        unmatched.Add(*record.compound, static_cast<std::uint32_t>(result_.onlyInSecond.size()));
        result_.onlyInSecond.push_back(
            {number, std::string(*record.compound), keep ? Keep(number, record.read) : ReadRecord{}});
        unmatchedRepeated.push_back(false);
      }
      return;
    }
    Table::Entry& entry = table_->index.ValueAt(*found);
    if (entry.paired) {
      result_.repeated.push_back({2, entry.Record(), number, std::string(record.read.rest)});
      entry.repeated = 1;
      ++result_.leftOut[1];
      return;
    }
    entry.paired = 1;
    ++pairedCompounds;
    entry.SetRecord(number);
    entry.pairedMarker = static_cast<unsigned char>(record.read.key.front());
    if (keep && entry.pairedMarker != entry.marker) differing.emplace_back(*found, Keep(number, record.read));
  });
  result_.secondRecords = batches.RecordsRead();
  if (drop_) {  // a compound only split 2 holds, repeated there, leaves with every record of it
    std::vector<UnmatchedCompound> kept;
    for (std::size_t at = 0; at < result_.onlyInSecond.size(); ++at) {
      if (unmatchedRepeated[at]) {
        ++result_.leftOut[1];
      } else {
        kept.push_back(std::move(result_.onlyInSecond[at]));
      }
    }
    result_.onlyInSecond = std::move(kept);
  }
  Finish(differing, pairedCompounds);
  result_.unreadable = keys_.TakeUnreadable();
  result_.missing = keys_.TakeMissing();
  return std::move(result_);
}

void CompoundPairer::Finish(std::vector<std::pair<std::uint64_t, ReadRecord>>& differing,
                            std::uint64_t pairedCompounds) {
  const bool keep = detail_ == PairingDetail::Differences;
  // At most this many, and often many: no room doubled beyond what they need.
  result_.onlyInFirst.reserve(table_->index.Size() - pairedCompounds);
  // Handles grow in split 1's record order, as the walk below goes.
  std::ranges::sort(differing, {}, [](const auto& pair) { return pair.first; });
  auto nextDiffering = differing.begin();
  std::size_t number = 0;  // of the compound in the index's order
  BufferedPairTally tally(result_.tally);
  table_->index.ForEach([&](std::uint64_t handle) {
    const Table::Entry& entry = table_->index.ValueAt(handle);
    const bool differs = nextDiffering != differing.end() && nextDiffering->first == handle;
    if (drop_ && entry.repeated) {
      ++result_.leftOut[0];
      if (entry.paired) ++result_.leftOut[1];
    } else if (!entry.paired) {
      result_.onlyInFirst.push_back(
          {entry.Record(), std::string(table_->index.CompoundAt(handle)), keep ? table_->read[number] : ReadRecord{}});
    } else {
      tally.Add(entry.marker, entry.pairedMarker);
      if (differs) result_.differing.push_back({table_->read[number], std::move(nextDiffering->second)});
    }
    if (differs) ++nextDiffering;
    ++number;
  });
  tally.Flush();
}

CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf, PairingDetail detail, PairingRules rules) {
  CompoundPairer pairer(keyOf, detail, rules);
  // Each split is read on a second core while this one looks its compounds up.
  {
    const auto first = splits.OpenRecords(split1);
    BackgroundRecordStream firstAhead(*first);
    pairer.ReadFirst(firstAhead, split1);
  }
  const auto second = splits.OpenRecords(split2);
  BackgroundRecordStream secondAhead(*second);
  return pairer.PairSecond(secondAhead, split2);
}

}  // namespace identity
