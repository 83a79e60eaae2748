/*
 * Keys a split's compounds in record order, reading through the opener KeyedSplits holds, which
 * counts records when the control asks.
 */
#include "core/runs/keyed_splits.h"

namespace identity {

namespace {

const SplitOpener& Counted(std::optional<RecordCountingOpener>& counted, const SplitOpener& splits,
                           const RunControl& control) {
  if (!control.recordsRead) return splits;
  // The wrapper lives in the caller's counted_, declared before keying_ so that it exists by the
  // time this fills it.
  return counted.emplace(splits, *control.recordsRead);
}

}  // namespace

KeyedSplits::KeyedSplits(const SplitOpener& splits, const CompoundSettings& settings, const RunControl& control)
    : keying_(Counted(counted_, splits, control), settings.identity, control.watch, settings.maxAtoms, control.cache) {}

RecordCompounds KeyedCompounds(const KeyedSplits& keyed, const std::string& split, bool skipUnreadable) {
  CompoundKeyer keys(keyed.KeyMaker(), skipUnreadable);
  const auto records = keyed.Splits().OpenRecords(split);
  RecordCompounds result;
  SplitRecord record;
  while (records->Next(record)) {
    // A record without a key still adds an entry, so after two entries the next is record 3.
    const auto key = keys.KeyOf(record.rest, {split, result.compounds.size() + 1}, 1);
    result.compounds.push_back(key ? std::optional<std::string>(*key) : std::nullopt);
  }
  result.missing = keys.TakeMissing();
  result.unreadable = keys.TakeUnreadable();
  return result;
}

}  // namespace identity
