/*
 * Reads each split into one shared collection and then tallies every pair of them by compound. All
 * splits must be added before the repeats are checked and the pairs made. The results are written
 * even if some pairs have nothing in common, and such pairs are only mentioned in notes.
 */
#include "cli/modes/compound_pairwise_mode.h"

#include "cli/modes/compound_outcomes.h"
#include "cli/modes/compound_reading.h"
#include "cli/modes/pairwise_mode.h"
#include "core/compare/compound_pairwise.h"
#include "core/files/named_files.h"

namespace identity {

CliModeOutcome RunCompoundPairwise(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundReading reading(context);
  CompoundSplits splits(reading.KeyMaker(), options.pairing);
  for (const std::string& split : options.splits) splits.Add(*reading.Splits().OpenRecords(split), split);
  if (options.pairing.repeats == RepeatedCompounds::Refuse && !splits.Repeated().empty())
    return RepeatedOutcome(options.splits, splits.Repeated());

  CompoundPairwise paired = splits.PairEvery();
  PairwiseCompoundMatch match{std::string(CompoundIdentityName(options.identity)), paired.records};
  if (options.pairing.skipUnreadable)
    match.splitUnreadable = UnreadableBySplit(splits.Unreadable(), options.splits.size());
  WritePairwise(context, MakeCompoundPairwiseResults(options.splits, paired.tallies, paired.unmatched, match));

  CliModeOutcome outcome;
  AddLeftOutNotes(outcome, options, options.splits, splits.Unreadable(), paired.leftOut);
  // Starting j at i + 1 visits each pair once and no split against itself: three splits give
  // (0,1), (0,2) and (1,2). An empty pair leaves the exit code at success.
  for (std::size_t i = 0; i < options.splits.size(); ++i)
    for (std::size_t j = i + 1; j < options.splits.size(); ++j)
      if (paired.tallies[i][j].records == 0)
        outcome.notes.emplace_back(InputDisplayName(options.splits[j]),
                                   NothingPairedText(options, options.splits[i], options.splits[j], "the pair is n/a"));
  return outcome;
}

}  // namespace identity
