#include "core/results/pairwise_results.h"

#include "core/compare/agreement_measures.h"
#include "core/numbers/nearest_double.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

PairwiseResults MakePairwiseResults(std::vector<std::string> splits,
                                    const std::vector<std::vector<SplitTally>>& tallies) {
  PairwiseResults results;
  results.splits = std::move(splits);
  results.records = tallies.empty() ? 0 : tallies[0][0].records;
  for (const auto& row : tallies) {
    auto& pairs = results.pairs.emplace_back();
    for (const SplitTally& tally : row) {
      PairAgreement& pair = pairs.emplace_back();
      pair.records = tally.records;
      if (tally.records == 0) continue;  // no percentage of nothing
      pair.figures =
          PairFigures{AgreementPercent(static_cast<double>(tally.agreement), static_cast<std::int64_t>(tally.records)),
                      ExactPercent(tally.agreement, tally.records), CohenKappa(MakeContingencyTable(tally))};
    }
  }
  return results;
}

PairwiseResults MakeCompoundPairwiseResults(std::vector<std::string> splits,
                                            const std::vector<std::vector<SplitTally>>& tallies,
                                            const std::vector<std::vector<std::uint64_t>>& unmatched,
                                            PairwiseCompoundMatch match) {
  PairwiseResults results = MakePairwiseResults(std::move(splits), tallies);
  results.records = 0;
  for (std::size_t i = 0; i < results.pairs.size(); ++i)
    for (std::size_t j = 0; j < results.pairs.size(); ++j) results.pairs[i][j].unmatched = unmatched[i][j];
  results.compoundMatch = std::move(match);
  return results;
}

}  // namespace identity
