#include "core/runs/comparison_run.h"

#include "core/compare/split_file_pairing.h"
#include "core/report/identity_run.h"

namespace identity {

Diagnostic SizesDifferDiagnostic(const std::string& second, std::uint64_t firstCount, std::uint64_t secondCount) {
  return {DiagnosticKind::SizesDiffer, second,
          SizeMessage(static_cast<std::int64_t>(firstCount), static_cast<std::int64_t>(secondCount)), true};
}

ComparisonRun RunPositionComparison(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                    const RunControl& control) {
  const PositionTally compared = TallySplitFiles(split1, split2, splits, control.recordsRead);
  ComparisonRun run;
  if (compared.firstRecords != compared.secondRecords) {
    run.diagnostics.push_back(SizesDifferDiagnostic(split2, compared.firstRecords, compared.secondRecords));
    return run;
  }
  run.results = MakeTwoSplitResults(split1, split2, compared.tally);
  return run;
}

ComparisonRun RunCompoundComparison(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                    const CompoundSettings& settings, const RunControl& control) {
  const KeyedSplits keyed(splits, settings, control);
  CompoundPairing paired =
      PairCompoundFiles(split1, split2, keyed.Splits(), keyed.KeyMaker(), PairingDetail::Tally, settings.pairing);
  ComparisonRun run;
  const std::vector<std::string> names{split1, split2};
  if (settings.pairing.repeats == RepeatedCompounds::Refuse && !paired.repeated.empty()) {
    AddRepeated(run.diagnostics, splits, names, std::move(paired.repeated));
    return run;
  }
  AddLeftOut(run.diagnostics, names, settings.pairing, paired.unreadable, {paired.leftOut[0], paired.leftOut[1]},
             false);
  AddUnmatched(run.diagnostics, splits, split1, split2, paired, true);
  if (paired.tally.records == 0) {  // the figures of nothing are no figures
    run.diagnostics.push_back(
        NothingPaired(splits, split1, split2, "the splits cannot be compared", settings.identity, true));
    return run;
  }
  CompoundMatch match{std::string(CompoundIdentityName(settings.identity)), paired.onlyInFirst.size(),
                      paired.onlyInSecond.size()};
  if (settings.pairing.skipUnreadable) {
    const std::vector<std::uint64_t> unreadable = UnreadableBySplit(paired.unreadable, 2);
    match.unreadable = {unreadable[0], unreadable[1]};
  }
  run.results = MakeTwoSplitResults(split1, split2, paired.tally, match);
  run.onlyInFirst = Returned(std::move(paired.onlyInFirst), control);
  run.onlyInSecond = Returned(std::move(paired.onlyInSecond), control);
  for (UnreadableRecord& one : Returned(std::move(paired.unreadable), control))
    run.unreadable[static_cast<std::size_t>(one.split - 1)].push_back(std::move(one));
  return run;
}

}  // namespace identity
