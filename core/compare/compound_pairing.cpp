#include "core/compare/compound_pairing.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "core/compare/buffered_pair_tally.h"
#include "core/compare/compound_index.h"

namespace identity {

// Split 1's compounds, each with where it stands first, its marker, and the record and marker of
// split 2 it was paired with; with PairingDetail::Differences also its record as read, by the
// index's numbers.
struct CompoundPairer::Table {
  struct Entry {
    std::uint64_t record = 0;
    std::uint64_t pairedWith = 0;  // 0 while unpaired
    unsigned char marker = 0;
    unsigned char pairedMarker = 0;
    bool repeated = false;  // in either split
  };

  CompoundIndex<Entry> index;
  std::deque<ReadRecord> read;  // by the index's numbers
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
  SplitRecord record;
  while (first.Next(record)) {
    const std::uint64_t number = ++result_.firstRecords;
    const auto compound = keys_.KeyOf(record.rest, {name, number}, 1);
    if (!compound) continue;
    if (const auto found = table_->index.Find(*compound)) {
      Table::Entry& entry = table_->index[*found].value;
      entry.repeated = true;
      result_.repeated.push_back({1, entry.record, number, std::string(record.rest)});
      ++result_.leftOut[0];
      continue;
    }
    table_->index.Add(*compound, {number, 0, static_cast<unsigned char>(record.key.front())});
    if (keep) table_->read.push_back(Keep(number, record));
  }
}

CompoundPairing CompoundPairer::PairSecond(RecordStream& second, const std::string& name) {
  const bool keep = detail_ == PairingDetail::Differences;
  // Split 2's compounds that split 1 lacks: the first record of each and its place in onlyInSecond.
  std::unordered_map<std::string, std::pair<std::uint64_t, std::size_t>> unmatched;
  std::vector<bool> unmatchedRepeated;                          // by place in onlyInSecond
  std::vector<std::pair<std::uint32_t, ReadRecord>> differing;  // by the number of split 1's compound
  SplitRecord record;
  while (second.Next(record)) {
    const std::uint64_t number = ++result_.secondRecords;
    const auto compound = keys_.KeyOf(record.rest, {name, number}, 2);
    if (!compound) continue;
    const auto found = table_->index.Find(*compound);
    if (!found) {
      const auto [seen, added] = unmatched.try_emplace(std::string(*compound), number, result_.onlyInSecond.size());
      if (added) {
        result_.onlyInSecond.push_back({number, std::string(*compound), keep ? Keep(number, record) : ReadRecord{}});
        unmatchedRepeated.push_back(false);
      } else {
        result_.repeated.push_back({2, seen->second.first, number, std::string(record.rest)});
        unmatchedRepeated[seen->second.second] = true;
        ++result_.leftOut[1];
      }
      continue;
    }
    Table::Entry& entry = table_->index[*found].value;
    if (entry.pairedWith != 0) {
      result_.repeated.push_back({2, entry.pairedWith, number, std::string(record.rest)});
      entry.repeated = true;
      ++result_.leftOut[1];
      continue;
    }
    entry.pairedWith = number;
    entry.pairedMarker = static_cast<unsigned char>(record.key.front());
    if (keep && entry.pairedMarker != entry.marker) differing.emplace_back(*found, Keep(number, record));
  }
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
  Finish(differing);
  result_.unreadable = keys_.TakeUnreadable();
  return std::move(result_);
}

void CompoundPairer::Finish(std::vector<std::pair<std::uint32_t, ReadRecord>>& differing) {
  const bool keep = detail_ == PairingDetail::Differences;
  const auto leftOut = [&](std::uint32_t number) { return drop_ && table_->index[number].value.repeated; };
  BufferedPairTally tally(result_.tally);
  for (std::uint32_t number = 0; number < table_->index.Size(); ++number) {  // in record order
    const auto& [compound, entry] = table_->index[number];
    if (leftOut(number)) {
      ++result_.leftOut[0];
      if (entry.pairedWith != 0) ++result_.leftOut[1];
    } else if (entry.pairedWith == 0) {
      result_.onlyInFirst.push_back({entry.record, std::string(compound), keep ? table_->read[number] : ReadRecord{}});
    } else {
      tally.Add(entry.marker, entry.pairedMarker);
    }
  }
  tally.Flush();

  std::ranges::sort(differing, {}, [](const auto& pair) { return pair.first; });  // split 1's record order
  for (auto& [number, read] : differing)
    if (!leftOut(number)) result_.differing.push_back({table_->read[number], std::move(read)});
}

CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf, PairingDetail detail, PairingRules rules) {
  CompoundPairer pairer(keyOf, detail, rules);
  pairer.ReadFirst(*splits.OpenRecords(split1), split1);
  return pairer.PairSecond(*splits.OpenRecords(split2), split2);
}

}  // namespace identity
