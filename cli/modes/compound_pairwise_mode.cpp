#include "cli/modes/compound_pairwise_mode.h"

#include "cli/modes/compound_outcomes.h"
#include "cli/modes/pairwise_mode.h"
#include "core/compare/compound_keying.h"
#include "core/compare/compound_pairwise.h"

namespace identity {

CliModeOutcome RunCompoundPairwise(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundKeying keying(context.splits, options.identity, &context.progress.molecules, options.maxAtoms);
  CompoundSplits splits(keying.KeyMaker());
  for (const std::string& split : options.splits) splits.Add(*keying.Splits().OpenRecords(split), split);
  if (!splits.Repeated().empty()) return RepeatedOutcome(options.splits, splits.Repeated());

  CompoundPairwise paired = splits.PairEvery();
  WritePairwise(context,
                MakeCompoundPairwiseResults(options.splits, paired.tallies, paired.unmatched,
                                            {std::string(CompoundIdentityName(options.identity)), paired.records}));
  return {};
}

}  // namespace identity
