#include "core/runs/compound_check_run.h"

#include "core/compare/split_file_pairing.h"
#include "core/files/named_files.h"
#include "core/read/missing_compound.h"
#include "core/runs/comparison_run.h"
#include "core/runs/pairing_diagnostics.h"

namespace identity {

namespace {

constexpr std::size_t kMismatchesShown = 10;

}  // namespace

CompoundCheckRun RunCompoundCheck(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                  const CompoundSettings& settings, const RunControl& control) {
  CompoundCheck check{split1, split2, 0, 0, {}};
  if (settings.identity != CompoundIdentity::Text)
    check.identity = std::string(CompoundIdentityName(settings.identity));
  RunControl keying = control;
  keying.recordsRead = nullptr;  // the positions compared are the count
  const KeyedSplits keyed(splits, settings, keying);
  CompoundKeyer keys(keyed.KeyMaker(), settings.pairing.skipUnreadable);
  // Whether the records list the same compound; none when one is left out as unreadable.
  const auto same = [&](std::uint64_t position, const SplitRecord& first,
                        const SplitRecord& second) -> std::optional<bool> {
    // A record without a compound lists none, whatever it writes for it, and is never keyed.
    const bool firstMissing = IsMissingCompound(first.rest), secondMissing = IsMissingCompound(second.rest);
    check.missing[0] += firstMissing;
    check.missing[1] += secondMissing;
    if (firstMissing || secondMissing) return firstMissing && secondMissing;
    const auto firstKey = keys.KeyOf(first.rest, {split1, position}, 1);  // split 1's failure first
    if (!firstKey) return std::nullopt;
    const std::string key(*firstKey);
    const auto secondKey = keys.KeyOf(second.rest, {split2, position}, 2);
    if (!secondKey) return std::nullopt;
    return key == *secondKey;
  };
  const RecordCounts counts = PairRecordFiles(
      split1, split2, keyed.Splits(), [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        if (control.recordsRead) control.recordsRead->store(position, std::memory_order_relaxed);
        if (same(position, first, second).value_or(true)) return;
        ++check.mismatches;
        if (check.shown.size() < kMismatchesShown)
          check.shown.push_back({position, std::string(first.rest), std::string(second.rest)});
      });
  CompoundCheckRun run;
  AddLeftOut(run.diagnostics, {split1, split2}, settings.pairing, keys.Unreadable(), {0, 0}, false);
  if (settings.pairing.skipUnreadable) {
    const std::vector<std::uint64_t> unreadable = UnreadableBySplit(keys.Unreadable(), 2);
    check.unreadable = {unreadable[0], unreadable[1]};
  }
  if (counts.firstRecords != counts.secondRecords) {
    run.diagnostics.push_back(
        SizesDifferDiagnostic(split1, split2, counts.firstRecords, counts.secondRecords, &splits));
    return run;
  }
  check.records = counts.firstRecords;
  if (check.mismatches != 0)
    run.diagnostics.push_back({DiagnosticKind::CompoundsDiffer, split2,
                               std::to_string(check.mismatches) + " of " + std::to_string(check.records) +
                                   " records list other compounds than " + InputDisplayName(split1) + " (the first " +
                                   std::to_string(check.shown.size()) + " are shown)"});
  run.check = std::move(check);
  return run;
}

}  // namespace identity
