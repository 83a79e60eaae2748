#include "core/results/two_split_results.h"

namespace identity {

TwoSplitResults MakeTwoSplitResults(std::string split1, std::string split2, const SplitTally& tally,
                                    std::optional<CompoundMatch> compoundMatch) {
  ContingencyTable table = MakeContingencyTable(tally);
  const auto kappa = CohenKappa(table);
  const auto jaccard = JaccardIndices(table);
  return {std::move(split1), std::move(split2),       ComputeReportFigures(tally), std::move(table), kappa,
          jaccard,           std::move(compoundMatch)};
}

}  // namespace identity
