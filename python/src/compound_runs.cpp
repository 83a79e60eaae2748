#include "python/src/compound_runs.h"

#include <memory>
#include <span>
#include <stdexcept>

#include "core/compare/compound_pairing.h"
#include "core/files/file_format_error.h"
#include "core/forms/label_mapping.h"
#include "core/molecules/molecule_key_table.h"
#include "python/src/held_records.h"
#include "python/src/run_cache.h"

namespace identity::python {

namespace {

// A split's records as the pairing and the leakage read them: each kept record's set marker and
// its compound's key, and the place of each in the split as given.
struct KeyedSplit {
  std::vector<unsigned char> markers;
  std::vector<std::string> keys;
  std::vector<std::uint64_t> places;  // from 1
  std::vector<SkippedRecord> skipped;

  // The place in the split as given of the record the pairing numbered `number`, from 1.
  std::uint64_t PlaceOf(std::uint64_t number) const { return places.at(number - 1); }
};

// The keys of the splits' compounds: their texts, or under a molecular identity each distinct
// compound keyed once, together on every core. An unreadable one is left out or an error that
// names its split and record, the first in split order.
std::vector<KeyedSplit> KeySplits(std::span<const CompoundRecords* const> splits, CompoundIdentity identity,
                                  RunControl& control) {
  std::unique_ptr<MoleculeKeyTable> table;
  std::vector<std::vector<std::uint32_t>> numbers(splits.size());
  if (identity != CompoundIdentity::Text) {
    const RunCache cache(control);
    table = std::make_unique<MoleculeKeyTable>(identity, control.maxAtoms, cache.Get());
    for (std::size_t split = 0; split < splits.size(); ++split)
      for (const std::string& compound : splits[split]->compounds) numbers[split].push_back(table->Add(compound));
    control.toKey = table->Size();
    table->KeyNew(&control.keyed, &control.stop);
    cache.Bound();
  }
  std::vector<KeyedSplit> keyed(splits.size());
  for (std::size_t split = 0; split < splits.size(); ++split) {
    const CompoundRecords& records = *splits[split];
    KeyedSplit& out = keyed[split];
    for (std::size_t record = 0; record < records.compounds.size(); ++record) {
      if (table) {
        try {
          out.keys.push_back(table->Key(numbers[split][record]));
        } catch (const UnreadableCompound& error) {
          if (!control.skipUnreadable || !MoleculesAvailable())
            throw UnreadableRecordError(records.name, record + records.countFrom, error);
          out.skipped.push_back({record + 1, records.compounds[record]});
          continue;
        }
      } else {
        out.keys.push_back(records.compounds[record]);
      }
      out.markers.push_back(records.markers[record]);
      out.places.push_back(record + 1);
    }
  }
  return keyed;
}

// The records the pairing numbered in the kept records of `split`, numbered instead as messages
// count them in the split as given.
void InPlace(std::vector<UnmatchedCompound>& unmatched, const KeyedSplit& split, std::uint64_t countFrom) {
  for (UnmatchedCompound& one : unmatched) one.record = split.PlaceOf(one.record) - 1 + countFrom;
}

// Back from the numbering of messages to the place from 1.
void FromOne(std::vector<UnmatchedCompound>& unmatched, std::uint64_t countFrom) {
  for (UnmatchedCompound& one : unmatched) one.record = one.record + 1 - countFrom;
}

}  // namespace

FileFormatError UnreadableRecordError(const std::string& split, std::uint64_t record, const UnreadableCompound& error) {
  return FileFormatError(split, WordedMessage("record " + std::to_string(record) + ": ") << error.Message());
}

std::vector<std::string> KeyCompounds(const CompoundRecords& split, CompoundIdentity identity, RunControl& control) {
  const CompoundRecords* const splits[] = {&split};
  return std::move(KeySplits(splits, identity, control).front().keys);
}

CompoundRecords ReadCompoundRecords(const std::string& name, const SplitOpener& splits) {
  CompoundRecords records{name, {}, {}, 1};
  const auto stream = splits.OpenRecords(name);
  SplitRecord record;
  while (stream->Next(record)) {
    records.markers.push_back(record.key.empty() ? kNoSetMarker : static_cast<unsigned char>(record.key.front()));
    records.compounds.emplace_back(record.rest);
  }
  return records;
}

CompoundComparison CompareCompoundRecords(const CompoundRecords& first, const CompoundRecords& second,
                                          CompoundIdentity identity, RunControl& control) {
  const CompoundRecords* const splits[] = {&first, &second};
  const std::vector<KeyedSplit> keyed = KeySplits(splits, identity, control);
  CompoundPairer pairer;
  HeldRecordStream records1(keyed[0].markers, keyed[0].keys);
  HeldRecordStream records2(keyed[1].markers, keyed[1].keys);
  pairer.ReadFirst(records1, first.name);
  CompoundPairing paired = pairer.PairSecond(records2, second.name);
  for (RepeatedCompound& again : paired.repeated) {
    const auto split = static_cast<std::size_t>(again.split - 1);
    const std::uint64_t countFrom = splits[split]->countFrom;
    again.firstRecord = keyed[split].PlaceOf(again.firstRecord) - 1 + countFrom;
    again.record = keyed[split].PlaceOf(again.record) - 1 + countFrom;
  }
  InPlace(paired.onlyInFirst, keyed[0], first.countFrom);
  InPlace(paired.onlyInSecond, keyed[1], second.countFrom);
  Comparison comparison =
      ComparisonOfPairing(first.name, second.name, std::move(paired), identity, first.FromFile() || second.FromFile());
  FromOne(comparison.onlyInFirst, first.countFrom);
  FromOne(comparison.onlyInSecond, second.countFrom);
  return {std::move(comparison), keyed[0].skipped, keyed[1].skipped};
}

CompoundLeakage FindCompoundLeakage(const CompoundRecords& split, CompoundIdentity identity, RunControl& control) {
  const CompoundRecords* const splits[] = {&split};
  const std::vector<KeyedSplit> keyed = KeySplits(splits, identity, control);
  HeldRecordStream records(keyed[0].markers, keyed[0].keys);
  SplitLeakage leakage = FindLeakage(records, split.name);
  for (LeakedCompound& leaked : leakage.inSeveralSets)
    for (CompoundRecord& record : leaked.records) record.record = keyed[0].PlaceOf(record.record);
  return {std::move(leakage), keyed[0].skipped};
}

}  // namespace identity::python
