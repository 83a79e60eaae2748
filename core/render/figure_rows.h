#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/sets/agreement_statistics.h"

namespace identity {

// One row of the report's figures as the JSON and CSV outputs both print it.
struct FigureRow {
  std::string_view set;  // "total" or the set's id
  std::int64_t n1 = 0;
  std::int64_t n2 = 0;
  std::variant<std::int64_t, double> naverage;  // a whole count on the Total row, as the report has it
  std::int64_t identical = 0;
  std::string identicalPercentText;  // as the report prints it
  double identicalPercent = 0;       // the exact percentage, rounded once to a double
};

// The Total row, then one row per set in the report's order.
std::vector<FigureRow> FigureRows(const ReportFigures& figures);

}  // namespace identity
