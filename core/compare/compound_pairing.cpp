#include "core/compare/compound_pairing.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

#include "core/compare/buffered_pair_tally.h"
#include "core/compare/compound_index.h"
#include "core/files/file_format_error.h"

namespace identity {

// Split 1's compounds, each with where it stands first, its marker, and the record of split 2 it
// was paired with; with PairingDetail::Differences also its record as read, by the index's numbers.
struct CompoundPairer::Table {
  struct Entry {
    std::uint64_t record = 0;
    std::uint64_t pairedWith = 0;  // 0 while unpaired
    unsigned char marker = 0;
  };

  CompoundIndex<Entry> index;
  std::deque<ReadRecord> read;  // by the index's numbers
};

CompoundPairer::CompoundPairer(CompoundKeyMaker keyOf, PairingDetail detail)
    : keyOf_(std::move(keyOf)), detail_(detail), table_(std::make_unique<Table>()) {}

CompoundPairer::~CompoundPairer() = default;

ReadRecord CompoundPairer::Keep(std::uint64_t number, const SplitRecord& record) {
  return {number, result_.kept.Keep(record.key), result_.kept.Keep(record.rest)};
}

std::optional<std::string_view> CompoundPairer::KeyOf(std::string_view compound, const CompoundPlace& place) {
  if (!keyOf_) return compound;
  if (detail_ == PairingDetail::Tally) return key_ = keyOf_(compound, place);
  try {
    return key_ = keyOf_(compound, place);
  } catch (const FileFormatError& error) {
    result_.unreadable.push_back({error.File(), error.Message()});
    return std::nullopt;
  }
}

void CompoundPairer::ReadFirst(RecordStream& first, const std::string& name) {
  const bool keep = detail_ == PairingDetail::Differences;
  SplitRecord record;
  while (first.Next(record)) {
    const std::uint64_t number = ++result_.firstRecords;
    const auto compound = KeyOf(record.rest, {name, number});
    if (!compound) continue;
    if (const auto found = table_->index.Find(*compound)) {
      result_.repeated.push_back({1, table_->index[*found].value.record, number, std::string(record.rest)});
      continue;
    }
    table_->index.Add(*compound, {number, 0, static_cast<unsigned char>(record.key.front())});
    if (keep) table_->read.push_back(Keep(number, record));
  }
}

CompoundPairing CompoundPairer::PairSecond(RecordStream& second, const std::string& name) {
  const bool keep = detail_ == PairingDetail::Differences;
  BufferedPairTally tally(result_.tally);
  std::unordered_map<std::string, std::uint64_t> unmatched;     // split 2's compounds that split 1 lacks
  std::vector<std::pair<std::uint32_t, ReadRecord>> differing;  // by the number of split 1's compound
  SplitRecord record;
  while (second.Next(record)) {
    const std::uint64_t number = ++result_.secondRecords;
    const auto compound = KeyOf(record.rest, {name, number});
    if (!compound) continue;
    const auto found = table_->index.Find(*compound);
    if (!found) {
      const auto [seen, added] = unmatched.try_emplace(std::string(*compound), number);
      if (added) {
        result_.onlyInSecond.push_back({number, std::string(*compound), keep ? Keep(number, record) : ReadRecord{}});
      } else {
        result_.repeated.push_back({2, seen->second, number, std::string(record.rest)});
      }
      continue;
    }
    Table::Entry& entry = table_->index[*found].value;
    if (entry.pairedWith != 0) {
      result_.repeated.push_back({2, entry.pairedWith, number, std::string(record.rest)});
      continue;
    }
    entry.pairedWith = number;
    const auto marker = static_cast<unsigned char>(record.key.front());
    tally.Add(entry.marker, marker);
    if (keep && marker != entry.marker) differing.emplace_back(*found, Keep(number, record));
  }
  tally.Flush();

  std::ranges::sort(differing, {}, [](const auto& pair) { return pair.first; });  // split 1's record order
  for (auto& [number, read] : differing) result_.differing.push_back({table_->read[number], std::move(read)});
  for (std::uint32_t number = 0; number < table_->index.Size(); ++number) {  // in record order
    const auto& [compound, entry] = table_->index[number];
    if (entry.pairedWith == 0)
      result_.onlyInFirst.push_back({entry.record, std::string(compound), keep ? table_->read[number] : ReadRecord{}});
  }
  return std::move(result_);
}

CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf, PairingDetail detail) {
  CompoundPairer pairer(keyOf, detail);
  pairer.ReadFirst(*splits.OpenRecords(split1), split1);
  return pairer.PairSecond(*splits.OpenRecords(split2), split2);
}

}  // namespace identity
