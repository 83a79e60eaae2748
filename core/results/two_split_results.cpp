#include "core/results/two_split_results.h"

namespace identity {

TwoSplitResults MakeTwoSplitResults(std::string split1, std::string split2, const SplitTally& tally,
                                    std::optional<CompoundMatch> compoundMatch) {
  TwoSplitResults results;
  results.split1 = std::move(split1);
  results.split2 = std::move(split2);
  results.figures = ComputeReportFigures(tally);
  results.table = MakeContingencyTable(tally);
  const ContingencyTable& table = results.table;
  for (int row = 0; row < kCategoryCount; ++row)
    for (int column = 0; column < kCategoryCount; ++column)
      results.cellPercents[row][column] =
          AgreementPercent(static_cast<double>(table.counts[row][column]), static_cast<std::int64_t>(table.records));
  results.kappa = CohenKappa(table);
  results.jaccard = JaccardIndices(table);
  results.compoundMatch = std::move(compoundMatch);
  return results;
}

}  // namespace identity
