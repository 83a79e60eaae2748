#include "core/runs/keyed_splits.h"

#include "core/render/compound_messages.h"

namespace identity {

namespace {

const SplitOpener& Counted(std::optional<RecordCountingOpener>& counted, const SplitOpener& splits,
                           const RunControl& control) {
  if (!control.recordsRead) return splits;
  return counted.emplace(splits, *control.recordsRead);
}

std::vector<UnmatchedCompound> InMessages(std::vector<UnmatchedCompound> unmatched, const SplitOpener& splits,
                                          const std::string& split) {
  for (UnmatchedCompound& one : unmatched) one.record = RecordInMessages(splits, split, one.record);
  return unmatched;
}

}  // namespace

KeyedSplits::KeyedSplits(const SplitOpener& splits, const CompoundSettings& settings, const RunControl& control)
    : keying_(Counted(counted_, splits, control), settings.identity, control.watch, settings.maxAtoms,
              control.cache) {}

std::vector<std::string> KeyedCompounds(const KeyedSplits& keyed, const std::string& split) {
  const CompoundKeyMaker keyOf = keyed.KeyMaker();
  const auto records = keyed.Splits().OpenRecords(split);
  std::vector<std::string> compounds;
  SplitRecord record;
  while (records->Next(record))
    compounds.push_back(keyOf ? keyOf(record.rest, {split, compounds.size() + 1}) : std::string(record.rest));
  return compounds;
}

void AddRepeated(Diagnostics& diagnostics, const SplitOpener& splits, const std::vector<std::string>& names,
                 std::vector<RepeatedCompound> repeated) {
  for (RepeatedCompound& again : repeated) {
    const std::string& name = names[static_cast<std::size_t>(again.split - 1)];
    again.firstRecord = RecordInMessages(splits, name, again.firstRecord);
    again.record = RecordInMessages(splits, name, again.record);
  }
  for (auto& [split, message] : RepeatedCompoundsMessages(names, repeated))
    diagnostics.push_back({DiagnosticKind::RepeatedCompound, split, std::move(message), true});
}

void AddUnreadable(Diagnostics& diagnostics, const std::string& split, const std::vector<UnreadableRecord>& unreadable,
                   bool leftOut) {
  if (unreadable.empty()) return;
  for (const UnreadableRecord& one : unreadable)
    diagnostics.push_back({DiagnosticKind::UnreadableCompound, one.file, one.message, !leftOut});
  if (leftOut)
    diagnostics.push_back({DiagnosticKind::LeftOut, split, UnreadableLeftOutMessage(unreadable.size())});
}

void AddLeftOut(Diagnostics& diagnostics, const std::vector<std::string>& names, const PairingRules& rules,
                const std::vector<UnreadableRecord>& unreadable, const std::vector<std::uint64_t>& leftOut,
                bool ofManySplits) {
  for (std::size_t split = 0; split < names.size(); ++split) {
    std::vector<UnreadableRecord> here;
    for (const UnreadableRecord& one : unreadable)
      if (static_cast<std::size_t>(one.split) == split + 1) here.push_back(one);
    AddUnreadable(diagnostics, names[split], here, true);
    if (rules.repeats != RepeatedCompounds::Refuse && leftOut[split] != 0)
      diagnostics.push_back(
          {DiagnosticKind::LeftOut, names[split], RepeatsLeftOutMessage(leftOut[split], rules.repeats, ofManySplits)});
  }
}

void AddUnmatched(Diagnostics& diagnostics, const SplitOpener& splits, const std::string& split1,
                  const std::string& split2, const CompoundPairing& paired, bool named) {
  if (!paired.onlyInFirst.empty())
    diagnostics.push_back({DiagnosticKind::Unmatched, split1,
                           UnmatchedMessage(InMessages(paired.onlyInFirst, splits, split1), split2, named)});
  if (!paired.onlyInSecond.empty())
    diagnostics.push_back({DiagnosticKind::Unmatched, split2,
                           UnmatchedMessage(InMessages(paired.onlyInSecond, splits, split2), split1, named)});
}

Diagnostic NothingPaired(const SplitOpener& splits, const std::string& split1, const std::string& split2,
                         const std::string& consequence, CompoundIdentity identity, bool refuses) {
  const bool fromFile = splits.FromFile(split1) || splits.FromFile(split2);
  return {DiagnosticKind::NothingPairs, split2, NothingPairedMessage(split1, split2, consequence, identity, fromFile),
          refuses};
}

std::vector<UnmatchedCompound> Returned(std::vector<UnmatchedCompound> unmatched, const RunControl& control) {
  for (UnmatchedCompound& one : unmatched) one.record = control.Returned(one.record);
  return unmatched;
}

std::vector<UnreadableRecord> Returned(std::vector<UnreadableRecord> unreadable, const RunControl& control) {
  for (UnreadableRecord& one : unreadable) one.record = control.Returned(one.record);
  return unreadable;
}

}  // namespace identity
