/*
 * Pairs the records of two splits by compound, tallies the pairs and passes the results to the
 * writer shared with comparison by position. Repeated compounds, when refused, end the run before
 * any output. What the pairing left out travels as notes in the outcome.
 */
#include "cli/modes/compound_comparison.h"

#include "cli/modes/comparison_mode.h"
#include "cli/modes/compound_outcomes.h"
#include "cli/modes/compound_reading.h"
#include "core/compare/compound_pairing.h"
#include "core/files/named_files.h"

namespace identity {

CliModeOutcome RunCompoundComparison(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const std::string& split1 = options.splits[0];
  const std::string& split2 = options.splits[1];
  const CompoundReading reading(context);
  const CompoundPairing paired =
      PairCompoundFiles(split1, split2, reading.Splits(), reading.KeyMaker(), PairingDetail::Tally, options.pairing);
  if (options.pairing.repeats == RepeatedCompounds::Refuse && !paired.repeated.empty())
    return RepeatedOutcome(options.splits, paired.repeated);

  // The notes are collected before the check for an empty tally, so a comparison that fails there
  // still tells which records were left out or unmatched.
  CliModeOutcome outcome;
  AddLeftOutNotes(outcome, options, options.splits, paired.unreadable, paired.leftOut);
  AddUnmatchedNotes(outcome, split1, split2, paired, true);
  if (paired.tally.records == 0) {  // the figures of nothing are no figures: nothing is written
    outcome.exitCode = cli_exit::kInOutError;
    outcome.file = InputDisplayName(split2);
    outcome.message = NothingPairedText(options, split1, split2, "the splits cannot be compared");
    return outcome;
  }

  CompoundMatch match{std::string(CompoundIdentityName(options.identity)), paired.onlyInFirst.size(),
                      paired.onlyInSecond.size()};
  // The unreadable counts are filled in only when skipping was asked for; index 0 belongs to split
  // 1 and index 1 to split 2.
  if (options.pairing.skipUnreadable) {
    const std::vector<std::uint64_t> unreadable = UnreadableBySplit(paired.unreadable, 2);
    match.unreadable = {unreadable[0], unreadable[1]};
  }
  WriteComparison(context, MakeTwoSplitResults(split1, split2, paired.tally, match));
  return outcome;
}

}  // namespace identity
