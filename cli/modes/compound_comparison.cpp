#include "cli/modes/compound_comparison.h"

#include "cli/modes/comparison_mode.h"
#include "cli/modes/compound_outcomes.h"
#include "cli/modes/compound_reading.h"
#include "core/compare/agreement_measures.h"
#include "core/compare/compound_pairing.h"
#include "core/files/named_files.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

CliModeOutcome RunCompoundComparison(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundReading reading(context);
  const CompoundPairing paired =
      PairCompoundFiles(options.splits[0], options.splits[1], reading.Splits(), reading.KeyMaker());
  if (!paired.repeated.empty()) return RepeatedOutcome(options.splits, paired.repeated);

  CliModeOutcome outcome;
  AddUnmatchedNotes(outcome, options.splits[0], options.splits[1], paired, true);
  if (paired.tally.records == 0) {  // the figures of nothing are no figures: nothing is written
    outcome.exitCode = cli_exit::kInOutError;
    outcome.file = InputDisplayName(options.splits[1]);
    outcome.message = NothingPairedText(options, options.splits[0], options.splits[1], "the splits cannot be compared");
    return outcome;
  }

  const CompoundMatch match{std::string(CompoundIdentityName(options.identity)), paired.onlyInFirst.size(),
                            paired.onlyInSecond.size()};
  WriteComparison(context, MakeTwoSplitResults(options.splits[0], options.splits[1], paired.tally, match));
  return outcome;
}

}  // namespace identity
