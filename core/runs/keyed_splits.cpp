#include "core/runs/keyed_splits.h"

namespace identity {

namespace {

const SplitOpener& Counted(std::optional<RecordCountingOpener>& counted, const SplitOpener& splits,
                           const RunControl& control) {
  if (!control.recordsRead) return splits;
  return counted.emplace(splits, *control.recordsRead);
}

}  // namespace

KeyedSplits::KeyedSplits(const SplitOpener& splits, const CompoundSettings& settings, const RunControl& control)
    : keying_(Counted(counted_, splits, control), settings.identity, control.watch, settings.maxAtoms, control.cache) {}

std::vector<std::string> KeyedCompounds(const KeyedSplits& keyed, const std::string& split) {
  const CompoundKeyMaker keyOf = keyed.KeyMaker();
  const auto records = keyed.Splits().OpenRecords(split);
  std::vector<std::string> compounds;
  SplitRecord record;
  while (records->Next(record))
    compounds.push_back(keyOf ? keyOf(record.rest, {split, compounds.size() + 1}) : std::string(record.rest));
  return compounds;
}

}  // namespace identity
