/*
 * Looks for compounds that one split puts into several sets, each split on its own but all keyed
 * through one KeyedSplits. The diagnostics list the unreadable records of all splits first, then
 * the splits that leak. Record numbers move to the control's base at the end.
 */
#include "core/runs/leakage_run.h"

#include "core/render/counted_text.h"
#include "core/runs/pairing_diagnostics.h"

namespace identity {

LeakageRun RunLeakage(const std::vector<std::string>& splits, const SplitOpener& opener,
                      const CompoundSettings& settings, const RunControl& control) {
  const bool skipUnreadable = settings.pairing.skipUnreadable;
  const KeyedSplits keyed(opener, settings, control);
  const CompoundKeyMaker keyOf = keyed.KeyMaker();
  LeakageRun run;
  // Opened through `keyed`, not `opener`, so that the records are counted; each stream closes
  // before the next split opens.
  for (const std::string& split : EverySplit(opener, splits))
    run.splits.push_back({split, FindLeakage(*keyed.Splits().OpenRecords(split), split, keyOf, skipUnreadable)});
  for (const NamedLeakage& split : run.splits)
    AddUnreadable(run.diagnostics, split.split, split.leakage.unreadable, true);
  for (const NamedLeakage& split : run.splits) {
    const std::size_t leaked = split.leakage.inSeveralSets.size();
    if (leaked != 0)
      run.diagnostics.push_back({DiagnosticKind::CompoundsInSeveralSets, split.split,
                                 CountedText(leaked, "compound stands", "compounds stand") + " in two or more sets"});
  }
  for (NamedLeakage& split : run.splits) {
    // With base 0, record 4 is returned as 3.
    for (LeakedCompound& compound : split.leakage.inSeveralSets)
      for (CompoundRecord& record : compound.records) record.record = control.Returned(record.record);
    split.leakage.unreadable = Returned(std::move(split.leakage.unreadable), control);
  }
  return run;
}

}  // namespace identity
