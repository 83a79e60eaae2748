#include "core/runs/differences_run.h"

namespace identity {

DifferencesRun RunCompoundDifferences(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                      const CompoundSettings& settings, const RunControl& control) {
  const KeyedSplits keyed(splits, settings, control);
  CompoundPairing paired = PairCompoundFiles(split1, split2, keyed.Splits(), keyed.KeyMaker(),
                                             PairingDetail::Differences, settings.pairing);
  DifferencesRun run;
  const std::vector<std::string> names{split1, split2};
  if (!paired.unreadable.empty() && !settings.pairing.skipUnreadable) {
    for (const UnreadableRecord& one : paired.unreadable)
      run.diagnostics.push_back({DiagnosticKind::UnreadableCompound, one.file, one.message, true});
    return run;
  }
  if (settings.pairing.repeats == RepeatedCompounds::Refuse && !paired.repeated.empty()) {
    AddRepeated(run.diagnostics, splits, names, std::move(paired.repeated));
    return run;
  }
  AddLeftOut(run.diagnostics, names, settings.pairing, paired.unreadable, {paired.leftOut[0], paired.leftOut[1]},
             false);
  AddUnmatched(run.diagnostics, splits, split1, split2, paired, false);
  run.paired = std::move(paired);
  return run;
}

}  // namespace identity
