#pragma once

#include <array>
#include <cstdint>

#include "core/numbers/extended_float.h"
#include "core/sets/split_tally.h"

namespace identity {

struct SetStatistics {
  std::int64_t N1 = 0;
  std::int64_t N2 = 0;
  double Naverage = 0;
  std::int64_t Identical = 0;
  double IdenticalRatio = 0;
  ExtendedFloat IdenticalPercent;    // as the report prints it
  double IdenticalExactPercent = 0;  // 100 * Identical / Naverage, rounded once, as JSON and CSV give it
};

// Every figure of the report, in the precision each step is defined with.
struct ReportFigures {
  std::int64_t SplitLength = 0;
  std::int64_t Agreement = 0;  // positions whose keys begin with the same byte, whatever it is
  ExtendedFloat AgreementPercent;
  double AgreementExactPercent = 0;             // 100 * Agreement / SplitLength, rounded once
  std::array<SetStatistics, kSetCount> Sets{};  // in SetMarkerTable order
};

// agreement / splitLength × 100, both steps in extended precision.
ExtendedFloat AgreementPercent(double agreement, std::int64_t splitLength);
// The figures of a set row from its three counts.
SetStatistics SetStatisticsFromCounts(std::int64_t n1, std::int64_t n2, std::int64_t identical);
// The figures of two equally long splits (at least one record) from their tally.
ReportFigures ComputeReportFigures(const SplitTally& tally);

}  // namespace identity
