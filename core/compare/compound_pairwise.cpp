/*
 * Gives each compound of many splits a number in one shared index, and tallies every pair of
 * splits from arrays ordered by that number. Add reads a split once into its own arrays; PairEvery
 * then walks the arrays of two splits side by side, without looking a compound up again.
 */
#include "core/compare/compound_pairwise.h"

#include <algorithm>

#include "core/compare/buffered_pair_tally.h"
#include "core/compare/compound_batches.h"
#include "core/compare/pairwise_tallies.h"

namespace identity {

void CompoundSplits::Add(RecordStream& records, const std::string& name) {
  Split& split = splits_.emplace_back();
  const int number = static_cast<int>(splits_.size());
  CompoundBatches batches(records, keys_, name, number);
  VisitInBatches(batches, index_, [&](const BatchedRecord& record, std::uint64_t hash) {
    if (!record.compound) return;
    const std::uint64_t at = record.number;
    const auto found = index_.Find(*record.compound, hash);
    const auto id = found ? index_.ValueAt(*found) : static_cast<std::uint32_t>(index_.Size());
    if (!found) index_.Add(*record.compound, hash, id);
    // Grown only on demand, so a split's arrays stay shorter than the index when later splits
    // bring new compounds; PairEvery checks bounds for that. New places hold 0, which no record
    // has as its number.
    if (split.recordOf.size() <= id) {
      split.recordOf.resize(index_.Size());
      split.markerOf.resize(index_.Size());
      split.repeated.resize(index_.Size());
    }
    // The first record and its marker stay in place, so a pairing that keeps repeats uses the
    // first.
    if (split.recordOf[id] != 0) {
      repeated_.push_back({number, split.recordOf[id], at, std::string(record.read.rest)});
      split.repeated[id] = true;
      ++split.repeats;
      return;
    }
    split.recordOf[id] = at;
    split.markerOf[id] = static_cast<unsigned char>(record.read.key.front());
  });
  split.records = batches.RecordsRead();
}

CompoundPairwise CompoundSplits::PairEvery() const {
  const std::size_t count = splits_.size();
  CompoundPairwise result;
  result.tallies.assign(count, std::vector<SplitTally>(count));
  result.unmatched.assign(count, std::vector<std::uint64_t>(count));
  for (const Split& split : splits_) {
    result.records.push_back(split.records);
    // A compound at records 3, 7 and 9 counts 2 in repeats; dropping it adds 1 for record 3, so 3
    // are left out.
    const auto repeatedCompounds = drop_ ? static_cast<std::uint64_t>(std::ranges::count(split.repeated, true)) : 0;
    result.leftOut.push_back(split.repeats + repeatedCompounds);  // dropped, their first records go too
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i; j < count; ++j) {
      const Split &first = splits_[i], &second = splits_[j];
      SplitTally tally;
      BufferedPairTally pairs(tally);
      std::uint64_t firstCompounds = 0, secondCompounds = 0;  // those the pair keeps
      const std::size_t compounds = std::max(first.recordOf.size(), second.recordOf.size());
      for (std::size_t id = 0; id < compounds; ++id) {
        const bool inFirst = id < first.recordOf.size() && first.recordOf[id] != 0;
        const bool inSecond = id < second.recordOf.size() && second.recordOf[id] != 0;
        // A compound dropped for one split must not count as unmatched in the other, so it is
        // skipped before either count.
        if (!(inFirst || inSecond) || LeftOut(first, id) || LeftOut(second, id)) continue;
        firstCompounds += inFirst;
        secondCompounds += inSecond;
        if (inFirst && inSecond) pairs.Add(first.markerOf[id], second.markerOf[id]);
      }
      pairs.Flush();
      result.tallies[i][j] = tally;
      // With 10 compounds kept in the first, 8 in the second and 6 in both, these are 4 and 2.
      result.unmatched[i][j] = firstCompounds - tally.records;
      result.unmatched[j][i] = secondCompounds - tally.records;
      result.tallies[j][i] = Transposed(tally);  // the other way round is the same pairs, mirrored
    }
  }
  return result;
}

}  // namespace identity
