#include "compound_pairwise_mode.h"

#include "compound_keys.h"
#include "compound_outcomes.h"
#include "compound_pairwise.h"
#include "pairwise_mode.h"

namespace identity {

CliModeOutcome RunCompoundPairwise(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundKeying keying(context.splits, options.identity, &context.progress.molecules);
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
