#pragma once

#include <string>

#include "agreement_measures.h"
#include "agreement_statistics.h"

namespace identity {

// Everything the outputs of a comparison of two equally long splits draw on.
struct TwoSplitResults {
  std::string split1;  // the names as given
  std::string split2;
  ReportFigures figures;
  ContingencyTable table;
};

// The report's figures (and, with `withTable`, the table, kappa and Jaccard) as one JSON document.
std::string FiguresJson(const TwoSplitResults& results, bool withTable);
// The same as CSV: one line per row of the report (and, with `withTable`, one for no set).
std::string FiguresCsv(const TwoSplitResults& results, bool withTable);
// The table with its totals, kappa and Jaccard, laid out for reading.
std::string TableText(const TwoSplitResults& results);

}  // namespace identity
