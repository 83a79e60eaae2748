#include "core/compare/compound_leakage.h"

#include <algorithm>
#include <bitset>
#include <unordered_map>

namespace identity {

namespace {

int CategoryOf(unsigned char marker) {
  for (int set = 0; set < kSetCount; ++set)
    if (SetMarkerTable[set].marker == marker) return set;
  return kNoSet;
}

// Where a compound stands: its first record, and the others only when there are any.
struct Occurrences {
  CompoundRecord first;
  std::vector<CompoundRecord> more;
};

}  // namespace

SplitLeakage FindLeakage(RecordStream& split, const std::string& name, const CompoundKeyMaker& keyOf,
                         bool skipUnreadable) {
  SplitLeakage leakage;
  CompoundKeyer keys(keyOf, skipUnreadable);
  std::unordered_map<std::string, Occurrences> compounds;
  SplitRecord record;
  while (split.Next(record)) {
    const std::uint64_t number = ++leakage.records;
    const CompoundRecord here{number, CategoryOf(static_cast<unsigned char>(record.key.front()))};
    const auto key = keys.KeyOf(record.rest, {name, number}, 1);
    if (!key) continue;
    const auto [entry, added] = compounds.try_emplace(std::string(*key));
    if (added) {
      entry->second.first = here;
    } else {
      entry->second.more.push_back(here);
    }
  }
  leakage.compounds = compounds.size();
  leakage.unreadable = keys.TakeUnreadable();
  for (auto& [compound, where] : compounds) {
    if (where.more.empty()) continue;
    std::bitset<kSetCount> sets;
    std::array<int, kCategoryCount> counts{};
    where.more.insert(where.more.begin(), where.first);
    for (const CompoundRecord& one : where.more) {
      if (one.category != kNoSet) sets.set(static_cast<std::size_t>(one.category));
      ++counts[static_cast<std::size_t>(one.category)];
    }
    if (sets.count() >= 2) {
      leakage.inSeveralSets.push_back({compound, std::move(where.more)});
    } else if (std::any_of(counts.begin(), counts.begin() + kSetCount, [](int count) { return count >= 2; })) {
      ++leakage.repeatedWithinOneSet;
    }
  }
  std::ranges::sort(leakage.inSeveralSets, {},
                    [](const LeakedCompound& leaked) { return leaked.records.front().record; });
  return leakage;
}

}  // namespace identity
