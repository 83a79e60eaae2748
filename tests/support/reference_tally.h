#pragma once

#include <string_view>

#include "core/sets/agreement_statistics.h"
#include "core/sets/split_tally.h"

namespace identity::test {

// The tally of two equally long marker sequences, one position at a time: the reference for the
// block tallies and a quick way to state figures in tests.
SplitTally ReferenceTally(std::string_view firstMarkers, std::string_view secondMarkers);

// The report's figures of two marker sequences.
inline ReportFigures FiguresOf(std::string_view firstMarkers, std::string_view secondMarkers) {
  return ComputeReportFigures(ReferenceTally(firstMarkers, secondMarkers));
}

}  // namespace identity::test
