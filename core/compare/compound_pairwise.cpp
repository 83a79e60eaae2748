#include "core/compare/compound_pairwise.h"

#include <algorithm>

#include "core/compare/buffered_pair_tally.h"
#include "core/compare/pairwise_tallies.h"

namespace identity {

void CompoundSplits::Add(RecordStream& records, const std::string& name) {
  Split& split = splits_.emplace_back();
  const int number = static_cast<int>(splits_.size());
  std::string key;
  SplitRecord record;
  while (records.Next(record)) {
    const std::uint64_t at = ++split.records;
    std::string_view compound = record.rest;
    if (keyOf_) compound = key = keyOf_(compound, {name, at});
    const auto found = index_.Find(compound);
    const std::uint32_t id = found ? *found : index_.Add(compound, {});
    if (split.recordOf.size() <= id) {
      split.recordOf.resize(index_.Size());
      split.markerOf.resize(index_.Size());
    }
    if (split.recordOf[id] != 0) {
      repeated_.push_back({number, split.recordOf[id], at, std::string(record.rest)});
      continue;
    }
    split.recordOf[id] = at;
    split.markerOf[id] = static_cast<unsigned char>(record.key.front());
  }
}

CompoundPairwise CompoundSplits::PairEvery() const {
  const std::size_t count = splits_.size();
  CompoundPairwise result;
  result.tallies.assign(count, std::vector<SplitTally>(count));
  result.unmatched.assign(count, std::vector<std::uint64_t>(count));
  std::vector<std::uint64_t> compounds(count);
  for (std::size_t i = 0; i < count; ++i) {
    result.records.push_back(splits_[i].records);
    compounds[i] = static_cast<std::uint64_t>(
        std::ranges::count_if(splits_[i].recordOf, [](std::uint64_t record) { return record != 0; }));
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i; j < count; ++j) {
      const Split &first = splits_[i], &second = splits_[j];
      SplitTally tally;
      BufferedPairTally pairs(tally);
      const std::size_t common = std::min(first.recordOf.size(), second.recordOf.size());
      for (std::size_t id = 0; id < common; ++id)
        if (first.recordOf[id] != 0 && second.recordOf[id] != 0) pairs.Add(first.markerOf[id], second.markerOf[id]);
      pairs.Flush();
      result.tallies[i][j] = tally;
      result.unmatched[i][j] = compounds[i] - tally.records;
      result.unmatched[j][i] = compounds[j] - tally.records;
      result.tallies[j][i] = Transposed(tally);  // the other way round is the same pairs, mirrored
    }
  }
  return result;
}

}  // namespace identity
