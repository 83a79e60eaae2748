/*
 * Compares every pair of splits, either by position from markers already in memory or by compound
 * from records read here. Both ways check first for what refuses the run, and then return a
 * diagnostic with `results` left empty. Otherwise they tally all pairs and build the results from
 * the tallies.
 */
#include "core/runs/pairwise_run.h"

#include "core/compare/compound_pairwise.h"
#include "core/compare/pairwise_tallies.h"
#include "core/runs/comparison_run.h"
#include "core/runs/pairing_diagnostics.h"

namespace identity {

PairwiseRun RunPositionPairwise(const std::vector<std::string>& names, const std::vector<StoredMarkers>& splits,
                                const SplitOpener* files) {
  PairwiseRun run;
  for (std::size_t i = 0; i < splits.size(); ++i) {
    // Without splits the loop never runs, so front() is not called on an empty vector. The first
    // split of another length ends the run, so the tallies below see equal lengths only.
    if (splits[i].Size() != splits.front().Size()) {
      run.diagnostics.push_back(
          SizesDifferDiagnostic(names.front(), names[i], splits.front().Size(), splits[i].Size(), files));
      return run;
    }
  }
  run.results = MakePairwiseResults(names, TallyEveryPair(splits));
  return run;
}

PairwiseRun RunCompoundPairwise(const std::vector<std::string>& splits, const SplitOpener& opener,
                                const CompoundSettings& settings, const RunControl& control) {
  const KeyedSplits keyed(opener, settings, control);
  CompoundSplits joined(keyed.KeyMaker(), settings.pairing);
  for (const std::string& split : splits) joined.Add(*keyed.Splits().OpenRecords(split), split);
  PairwiseRun run;
  // Checked once all splits are added, so the refusal names the repeats of each, and before the
  // pairing, which a refused run does not need.
  if (settings.pairing.repeats == RepeatedCompounds::Refuse && !joined.Repeated().empty()) {
    AddRepeated(run.diagnostics, opener, splits, joined.Repeated());
    return run;
  }
  CompoundPairwise paired = joined.PairEvery();
  PairwiseCompoundMatch match{std::string(CompoundIdentityName(settings.identity)), paired.records};
  if (settings.pairing.skipUnreadable) match.splitUnreadable = UnreadableBySplit(joined.Unreadable(), splits.size());
  run.results = MakeCompoundPairwiseResults(splits, paired.tallies, paired.unmatched, match);
  AddLeftOut(run.diagnostics, splits, settings.pairing, joined.Unreadable(), paired.leftOut, true);
  for (std::size_t i = 0; i < splits.size(); ++i)
    for (std::size_t j = i + 1; j < splits.size(); ++j)
      if (paired.tallies[i][j].records == 0)
        run.diagnostics.push_back(
            NothingPaired(opener, splits[i], splits[j], "the pair is n/a", settings.identity, false));
  return run;
}

}  // namespace identity
