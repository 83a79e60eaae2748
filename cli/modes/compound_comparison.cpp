#include "cli/modes/compound_comparison.h"

#include "cli/modes/comparison_mode.h"
#include "cli/modes/compound_outcomes.h"
#include "core/compare/agreement_measures.h"
#include "core/compare/compound_keying.h"
#include "core/compare/compound_pairing.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

CliModeOutcome RunCompoundComparison(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundKeying keying(context.splits, options.identity, &context.progress.molecules, options.maxAtoms);
  const CompoundPairing paired =
      PairCompoundFiles(options.splits[0], options.splits[1], keying.Splits(), keying.KeyMaker());
  if (!paired.repeated.empty()) return RepeatedOutcome(options.splits, paired.repeated);

  const CompoundMatch match{std::string(CompoundIdentityName(options.identity)), paired.onlyInFirst.size(),
                            paired.onlyInSecond.size()};
  WriteComparison(context, MakeTwoSplitResults(options.splits[0], options.splits[1], paired.tally, match));
  CliModeOutcome outcome;
  AddUnmatchedNotes(outcome, options.splits[0], options.splits[1], paired, true);
  return outcome;
}

}  // namespace identity
