#include "core/sets/agreement_statistics.h"

#include "core/numbers/nearest_double.h"

namespace identity {

ExtendedFloat AgreementPercent(double agreement, std::int64_t splitLength) {
  // The quotient stays extended: this is what makes 23 of 80 print as 28.8.
  const ExtendedFloat quotient = ExtendedFloat::FromDouble(agreement) / ExtendedFloat::FromInteger(splitLength);
  return quotient * ExtendedFloat::FromInteger(100);
}

SetStatistics SetStatisticsFromCounts(std::int64_t n1, std::int64_t n2, std::int64_t identical) {
  SetStatistics row;
  row.N1 = n1;
  row.N2 = n2;
  row.Identical = identical;
  row.Naverage = static_cast<double>(n1 + n2) * 0.5;
  if (row.Naverage != 0.0) {
    // Rounded twice on purpose, to 64 and then to 53 bits: 3 of 80 prints as 3.7, not 3.8.
    row.IdenticalRatio = (ExtendedFloat::FromInteger(identical) / ExtendedFloat::FromDouble(row.Naverage)).ToDouble();
  }
  row.IdenticalPercent = ExtendedFloat::FromDouble(row.IdenticalRatio) * ExtendedFloat::FromInteger(100);
  row.IdenticalExactPercent =
      ExactPercent(2 * static_cast<std::uint64_t>(identical), static_cast<std::uint64_t>(n1 + n2));
  return row;
}

ReportFigures ComputeReportFigures(const SplitTally& tally) {
  ReportFigures figures;
  figures.SplitLength = static_cast<std::int64_t>(tally.records);
  figures.Agreement = static_cast<std::int64_t>(tally.agreement);
  figures.AgreementPercent = AgreementPercent(static_cast<double>(tally.agreement), figures.SplitLength);
  figures.AgreementExactPercent = ExactPercent(tally.agreement, tally.records);
  for (int set = 0; set < kSetCount; ++set) {
    std::uint64_t inFirst = 0;
    std::uint64_t inSecond = 0;
    for (int other = 0; other < kCategoryCount; ++other) {
      inFirst += tally.categories[set][other];
      inSecond += tally.categories[other][set];
    }
    figures.Sets[static_cast<std::size_t>(set)] =
        SetStatisticsFromCounts(static_cast<std::int64_t>(inFirst), static_cast<std::int64_t>(inSecond),
                                static_cast<std::int64_t>(tally.categories[set][set]));
  }
  return figures;
}

}  // namespace identity
