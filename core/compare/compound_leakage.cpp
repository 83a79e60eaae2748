#include "core/compare/compound_leakage.h"

#include <algorithm>
#include <bitset>

#include "core/compare/compound_batches.h"
#include "core/compare/compound_index.h"

namespace identity {

namespace {

// Where a compound stands: its first record, and the others, when there are any, in a list of
// their own.
struct Occurrences {
  CompoundRecord first;
  std::uint32_t more = kNoMore;  // the place of the others' list

  static constexpr std::uint32_t kNoMore = 0xffffffff;
};

}  // namespace

SplitLeakage FindLeakage(RecordStream& split, const std::string& name, const CompoundKeyMaker& keyOf,
                         bool skipUnreadable) {
  SplitLeakage leakage;
  CompoundKeyer keys(keyOf, skipUnreadable);
  CompoundIndex<Occurrences> compounds;
  std::vector<std::vector<CompoundRecord>> more;
  CompoundBatches batches(split, keys, name, 1);
  VisitInBatches(batches, compounds, [&](const BatchedRecord& record, std::uint64_t hash) {
    const CompoundRecord here{record.number, CategoryOfMarker(static_cast<unsigned char>(record.read.key.front()))};
    if (!record.compound) return;
    const auto found = compounds.Find(*record.compound, hash);
    if (!found) {
      compounds.Add(*record.compound, hash, {here});
      return;
    }
    Occurrences& where = compounds.ValueAt(*found);
    if (where.more == Occurrences::kNoMore) {
      where.more = static_cast<std::uint32_t>(more.size());
      more.push_back({where.first});
    }
    more[where.more].push_back(here);
  });
  leakage.records = batches.RecordsRead();
  leakage.compounds = compounds.Size();
  leakage.unreadable = keys.TakeUnreadable();
  leakage.missing = keys.TakeMissing();
  compounds.ForEach([&](std::uint64_t handle) {  // in the order of their first records
    const Occurrences& where = compounds.ValueAt(handle);
    if (where.more == Occurrences::kNoMore) return;
    std::vector<CompoundRecord>& records = more[where.more];
    std::bitset<kSetCount> sets;
    std::array<int, kCategoryCount> counts{};
    for (const CompoundRecord& one : records) {
      if (RoleOf(one.category) != SetRole::NoSet) sets.set(IndexOf(one.category));
      ++counts[IndexOf(one.category)];
    }
    if (sets.count() >= 2) {
      leakage.inSeveralSets.push_back({std::string(compounds.CompoundAt(handle)), std::move(records)});
    } else if (std::any_of(counts.begin(), counts.begin() + kSetCount, [](int count) { return count >= 2; })) {
      ++leakage.repeatedWithinOneSet;
    }
  });
  return leakage;
}

}  // namespace identity
