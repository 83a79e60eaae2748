#include "compound_comparison.h"

#include "agreement_measures.h"
#include "agreement_statistics.h"
#include "comparison_mode.h"
#include "compound_keys.h"
#include "compound_outcomes.h"
#include "compound_pairing.h"

namespace identity {

CliModeOutcome RunCompoundComparison(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundKeying keying(context.splits, options.identity, &context.progress.molecules);
  const CompoundPairing paired =
      PairCompoundFiles(options.splits[0], options.splits[1], keying.Splits(), keying.KeyMaker());
  if (!paired.repeated.empty()) return RepeatedOutcome(options.splits, paired.repeated);

  const CompoundMatch match{std::string(CompoundIdentityName(options.identity)), paired.onlyInFirst.size(),
                            paired.onlyInSecond.size()};
  WriteComparison(context, {options.splits[0], options.splits[1], ComputeReportFigures(paired.tally),
                            MakeContingencyTable(paired.tally), match});
  CliModeOutcome outcome;
  AddUnmatchedNotes(outcome, options.splits[0], options.splits[1], paired, true);
  return outcome;
}

}  // namespace identity
