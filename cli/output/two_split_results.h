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

}  // namespace identity
