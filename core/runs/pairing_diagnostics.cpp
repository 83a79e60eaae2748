#include "core/runs/pairing_diagnostics.h"

#include "core/files/named_files.h"
#include "core/molecules/compound_shown.h"

namespace identity {

namespace {

constexpr std::size_t kCompoundsNamed = 10;

std::string CompoundCount(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " compound" : " compounds");
}

// "2 records left out: ", or left out of where they were left out of.
std::string RecordsLeftOut(std::uint64_t count, const std::string& of = "") {
  return std::to_string(count) + (count == 1 ? " record" : " records") + " left out" + of + ": ";
}

// Per split that repeats a compound, its name as given and "2 compounds stand again in this split
// and cannot be paired:" with the first few; a compound's split number counts from 1 into `splits`.
std::vector<std::pair<std::string, std::string>> RepeatedCompoundsMessages(
    const std::vector<std::string>& splits, const std::vector<RepeatedCompound>& repeated) {
  std::vector<std::pair<std::string, std::string>> messages;
  for (std::size_t split = 1; split <= splits.size(); ++split) {
    std::vector<const RepeatedCompound*> here;
    for (const RepeatedCompound& again : repeated)
      if (static_cast<std::size_t>(again.split) == split) here.push_back(&again);
    if (here.empty()) continue;
    std::string message = CompoundCount(here.size()) + (here.size() == 1 ? " stands" : " stand") +
                          " again in this split and cannot be paired:";
    for (std::size_t i = 0; i < here.size() && i < kCompoundsNamed; ++i)
      message += "\n  record " + std::to_string(here[i]->record) + " repeats record " +
                 std::to_string(here[i]->firstRecord) + ": " + CompoundShown(here[i]->compound);
    if (here.size() > kCompoundsNamed) message += "\n  ...";
    messages.emplace_back(splits[split - 1], std::move(message));
  }
  return messages;
}

// "3 compounds are not in b.csv", and with `named` the first few: ": CCO (record 4), ...".
std::string UnmatchedMessage(const std::vector<UnmatchedCompound>& unmatched, const std::string& otherSplit,
                             bool named) {
  std::string message = CompoundCount(unmatched.size()) + (unmatched.size() == 1 ? " is" : " are") + " not in " +
                        InputDisplayName(otherSplit);
  if (!named) return message;
  message += ':';
  for (std::size_t i = 0; i < unmatched.size() && i < kCompoundsNamed; ++i)
    message += (i == 0 ? " " : ", ") + CompoundShown(unmatched[i].compound) + " (record " +
               std::to_string(unmatched[i].record) + ")";
  if (unmatched.size() > kCompoundsNamed) message += ", ...";
  return message;
}

// "no compound of a.txt is in b.txt, so CONSEQUENCE; are the compounds read from the right column
// (the compound column setting), or written otherwise in each split (try a more lenient compound
// identity)?", each question only where the face has the setting or there is a more lenient
// identity: the molecule for the text, the standardised molecule for the molecule.
WordedMessage NothingPairedMessage(const std::string& split1, const std::string& split2, const std::string& consequence,
                                   CompoundIdentity identity, bool columnSetting) {
  WordedMessage message("no compound of " + InputDisplayName(split1) + " is in " + InputDisplayName(split2) + ", so " +
                        consequence);
  std::optional<CompoundIdentity> lenient;
  if (identity == CompoundIdentity::Text) lenient = CompoundIdentity::Smiles;
  if (identity == CompoundIdentity::Smiles) lenient = CompoundIdentity::Standard;
  if (!columnSetting && !lenient) return message;
  message << "; are the compounds ";
  if (columnSetting) message << "read from the right column (" << Setting::CompoundColumn << ")";
  if (columnSetting && lenient) message << ", or ";
  if (lenient)
    message << "written otherwise in each split (try "
            << WordedMessage().With(Setting::CompoundIdentity, CompoundIdentityName(*lenient)) << ")";
  return message << "?";
}

// "2 records left out: ..." for the records of one split that a rule for repeated compounds, other
// than refusing, leaves out; of many splits, those left out of every pair.
std::string RepeatsLeftOutMessage(std::uint64_t records, RepeatedCompounds rule, bool ofManySplits) {
  const std::string their = records == 1 ? "its compound stands" : "their compounds stand";
  if (rule == RepeatedCompounds::First) return RecordsLeftOut(records) + their + " in an earlier record of this split";
  if (ofManySplits) return RecordsLeftOut(records, " of every pair") + their + " more than once in this split";
  return RecordsLeftOut(records) + their + " more than once in a split";
}

// "2 records left out: their compounds cannot be read" for the unreadable compounds skipped in one split.
std::string UnreadableLeftOutMessage(std::uint64_t records) {
  return RecordsLeftOut(records) + (records == 1 ? "its compound cannot" : "their compounds cannot") + " be read";
}

// "2 records left out: they hold no compound (records 3, 9)", numbered as `splits` number
// their messages'.
std::string MissingLeftOutMessage(const SplitOpener& splits, const std::string& split,
                                  const std::vector<MissingRecord>& missing) {
  std::string message = RecordsLeftOut(missing.size()) + (missing.size() == 1 ? "it holds" : "they hold") +
                        " no compound (" + (missing.size() == 1 ? "record" : "records");
  for (std::size_t i = 0; i < missing.size() && i < kCompoundsNamed; ++i)
    message += (i == 0 ? " " : ", ") + std::to_string(RecordInMessages(splits, split, missing[i].record));
  return message + (missing.size() > kCompoundsNamed ? ", ...)" : ")");
}

// The unmatched compounds of `split` numbered as its messages number records.
std::vector<UnmatchedCompound> InMessages(std::vector<UnmatchedCompound> unmatched, const SplitOpener& splits,
                                          const std::string& split) {
  for (UnmatchedCompound& one : unmatched) one.record = RecordInMessages(splits, split, one.record);
  return unmatched;
}

}  // namespace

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
  if (leftOut) diagnostics.push_back({DiagnosticKind::LeftOut, split, UnreadableLeftOutMessage(unreadable.size())});
}

void AddMissing(Diagnostics& diagnostics, const SplitOpener& splits, const std::string& split,
                const std::vector<MissingRecord>& missing) {
  if (!missing.empty())
    diagnostics.push_back({DiagnosticKind::LeftOut, split, MissingLeftOutMessage(splits, split, missing)});
}

void AddMissingBySplit(Diagnostics& diagnostics, const SplitOpener& splits, const std::vector<std::string>& names,
                       const std::vector<MissingRecord>& missing) {
  for (std::size_t split = 0; split < names.size(); ++split) {
    std::vector<MissingRecord> here;
    for (const MissingRecord& one : missing)
      if (static_cast<std::size_t>(one.split) == split + 1) here.push_back(one);
    AddMissing(diagnostics, splits, names[split], here);
  }
}

std::vector<std::uint64_t> MissingBySplit(const std::vector<MissingRecord>& missing, std::size_t splits) {
  std::vector<std::uint64_t> counts(splits);
  for (const MissingRecord& one : missing) ++counts[static_cast<std::size_t>(one.split - 1)];
  return counts;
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

Diagnostics PairingDiagnostics(const SplitOpener& splits, const std::string& split1, const std::string& split2,
                               const CompoundPairing& paired, const PairingRules& rules, bool named) {
  Diagnostics diagnostics;
  const std::vector<std::string> names{split1, split2};
  if (rules.repeats == RepeatedCompounds::Refuse && !paired.repeated.empty()) {
    AddRepeated(diagnostics, splits, names, paired.repeated);
    return diagnostics;
  }
  AddMissingBySplit(diagnostics, splits, names, paired.missing);
  AddLeftOut(diagnostics, names, rules, paired.unreadable, {paired.leftOut[0], paired.leftOut[1]}, false);
  AddUnmatched(diagnostics, splits, split1, split2, paired, named);
  return diagnostics;
}

}  // namespace identity
