#include "compound_pairing.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "scan_kernel_set.h"

namespace identity {

namespace {

// Keeps the compounds' bytes in large blocks, so the table's keys cost no allocation each.
class ByteArena {
 public:
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > free_) {
      const std::size_t size = std::max(text.size(), kBlockSize);
      blocks_.push_back(std::make_unique<char[]>(size));
      next_ = blocks_.back().get();
      free_ = size;
    }
    std::memcpy(next_, text.data(), text.size());
    const std::string_view kept(next_, text.size());
    next_ += text.size();
    free_ -= text.size();
    return kept;
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t free_ = 0;
};

// Tallies pairs of markers in pieces, by the same kernels as the positional comparison.
class PairTally {
 public:
  explicit PairTally(SplitTally& tally) : tally_(tally) {}
  void Add(unsigned char first, unsigned char second) {
    first_.push_back(first);
    second_.push_back(second);
    if (first_.size() == kPiece) Flush();
  }
  void Flush() {
    scan::TallyPairs(scan::ChosenKernelSet(), first_.data(), second_.data(), first_.size(), tally_);
    first_.clear();
    second_.clear();
  }

 private:
  static constexpr std::size_t kPiece = 4096;
  SplitTally& tally_;
  std::vector<unsigned char> first_, second_;
};

}  // namespace

// Split 1's compounds: where each stands first, its marker, and the record of split 2 it was
// paired with. The entries stand in the order they were added, found through an open-addressed
// index of 8-byte slots (part of the hash and the entry's number), so that a look-up in a table
// far larger than the cache touches a slot, an entry and the compound's bytes.
struct CompoundPairer::Table {
  struct Entry {
    std::string_view compound;
    std::uint64_t record = 0;
    std::uint64_t pairedWith = 0;  // 0 while unpaired
    unsigned char marker = 0;
  };

  Entry* Find(std::string_view compound) {
    const std::uint32_t hash = HashOf(compound);
    for (std::size_t at = hash & (slots.size() - 1); slots[at].entry != 0; at = (at + 1) & (slots.size() - 1)) {
      Entry& entry = entries[slots[at].entry - 1];
      if (slots[at].hash == hash && entry.compound == compound) return &entry;
    }
    return nullptr;
  }

  // A compound that Find did not find.
  void Add(std::string_view compound, std::uint64_t record, unsigned char marker) {
    if (entries.size() >= kMaxEntries) throw std::length_error("more than 2^32 - 1 distinct compounds");
    if (2 * (entries.size() + 1) > slots.size()) Grow();
    entries.push_back({bytes.Keep(compound), record, 0, marker});
    Place({HashOf(compound), static_cast<std::uint32_t>(entries.size())});
  }

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // its number from 1; 0 for an empty slot
  };

  static std::uint32_t HashOf(std::string_view compound) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(compound));
  }
  void Place(Slot slot) {
    std::size_t at = slot.hash & (slots.size() - 1);
    while (slots[at].entry != 0) at = (at + 1) & (slots.size() - 1);
    slots[at] = slot;
  }
  void Grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    for (const Slot& slot : old)
      if (slot.entry != 0) Place(slot);
  }

  static constexpr std::size_t kMaxEntries = 0xffffffff;
  ByteArena bytes;
  std::deque<Entry> entries;                          // no copies as it grows
  std::vector<Slot> slots = std::vector<Slot>(1024);  // a power of two, at most half full
};

CompoundPairer::CompoundPairer(CompoundKeyMaker keyOf) : keyOf_(std::move(keyOf)), table_(std::make_unique<Table>()) {}

CompoundPairer::~CompoundPairer() = default;

void CompoundPairer::ReadFirst(RecordStream& first, const std::string& name) {
  std::string key;
  SplitRecord record;
  while (first.Next(record)) {
    const std::uint64_t number = ++result_.firstRecords;
    std::string_view compound = record.rest;
    if (keyOf_) compound = key = keyOf_(compound, {name, number});
    if (Table::Entry* found = table_->Find(compound)) {
      result_.repeated.push_back({1, found->record, number, std::string(record.rest)});
      continue;
    }
    table_->Add(compound, number, static_cast<unsigned char>(record.key.front()));
  }
}

CompoundPairing CompoundPairer::PairSecond(RecordStream& second, const std::string& name) {
  PairTally tally(result_.tally);
  std::unordered_map<std::string, std::uint64_t> unmatched;  // split 2's compounds that split 1 lacks
  std::string key;
  SplitRecord record;
  while (second.Next(record)) {
    const std::uint64_t number = ++result_.secondRecords;
    std::string_view compound = record.rest;
    if (keyOf_) compound = key = keyOf_(compound, {name, number});
    Table::Entry* found = table_->Find(compound);
    if (found == nullptr) {
      const auto [seen, added] = unmatched.try_emplace(std::string(compound), number);
      if (added) {
        result_.onlyInSecond.push_back({number, std::string(compound)});
      } else {
        result_.repeated.push_back({2, seen->second, number, std::string(record.rest)});
      }
      continue;
    }
    Table::Entry& entry = *found;
    if (entry.pairedWith != 0) {
      result_.repeated.push_back({2, entry.pairedWith, number, std::string(record.rest)});
      continue;
    }
    entry.pairedWith = number;
    tally.Add(entry.marker, static_cast<unsigned char>(record.key.front()));
  }
  tally.Flush();
  for (const Table::Entry& entry : table_->entries)  // in record order
    if (entry.pairedWith == 0) result_.onlyInFirst.push_back({entry.record, std::string(entry.compound)});
  return std::move(result_);
}

CompoundPairing PairCompoundFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundKeyMaker& keyOf) {
  CompoundPairer pairer(keyOf);
  pairer.ReadFirst(*splits.OpenRecords(split1), split1);
  return pairer.PairSecond(*splits.OpenRecords(split2), split2);
}

}  // namespace identity
