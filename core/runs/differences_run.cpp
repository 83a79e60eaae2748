/*
 * Finds where two splits differ, in one of two ways. By compound, the whole pairing is built in
 * memory and handed over unless a diagnostic refuses it. By position, each differing pair goes
 * straight to the caller's visitor and only the counts remain, from which a size refusal is made
 * afterwards.
 */
#include "core/runs/differences_run.h"

#include "core/compare/split_file_pairing.h"
#include "core/runs/comparison_run.h"
#include "core/runs/pairing_diagnostics.h"

namespace identity {

DifferencesRun RunCompoundDifferences(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                      const CompoundSettings& settings, const RunControl& control) {
  const KeyedSplits keyed(splits, settings, control);
  CompoundPairing paired =
      PairCompoundFiles(split1, split2, keyed.Splits(), keyed.KeyMaker(), PairingDetail::Differences, settings.pairing);
  DifferencesRun run;
  // Returning here keeps PairingDiagnostics out, so the list holds one refusal per unreadable
  // record and nothing else.
  if (!paired.unreadable.empty() && !settings.pairing.skipUnreadable) {
    for (const UnreadableRecord& one : paired.unreadable)
      run.diagnostics.push_back({DiagnosticKind::UnreadableCompound, one.file, one.message, true});
    return run;
  }
  run.diagnostics = PairingDiagnostics(splits, split1, split2, paired, settings.pairing, false);
  // Moved only now, because the diagnostics above are worded from it.
  if (!RefusalOf(run.diagnostics)) run.paired = std::move(paired);
  return run;
}

Diagnostics RunPositionDifferences(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                   const RecordPairVisitor& differing, const RunControl& control) {
  const RecordCounts counts = PairRecordKeys(
      split1, split2, splits, [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        // Stored, not added to: a locked add per record would cost more than the walk.
        if (control.recordsRead) control.recordsRead->store(position, std::memory_order_relaxed);
        // Only the first byte of each key counts, and front() needs it to be there: an empty key
        // would be undefined behaviour.
        if (first.key.front() != second.key.front()) differing(position, first, second);
      });
  if (counts.firstRecords == counts.secondRecords) return {};
  return {SizesDifferDiagnostic(split1, split2, counts.firstRecords, counts.secondRecords, &splits)};
}

}  // namespace identity
