#include "tests/support/reference_tally.h"

#include <stdexcept>

namespace identity::test {

namespace {

int CategoryOf(char marker) {
  for (int set = 0; set < kSetCount; ++set)
    if (static_cast<unsigned char>(marker) == SetMarkerTable[static_cast<std::size_t>(set)].marker) return set;
  return kNoSet;
}

}  // namespace

SplitTally ReferenceTally(std::string_view firstMarkers, std::string_view secondMarkers) {
  if (firstMarkers.size() != secondMarkers.size()) throw std::invalid_argument("marker sequences differ in length");
  SplitTally tally;
  for (std::size_t i = 0; i < firstMarkers.size(); ++i) {
    ++tally.categories[CategoryOf(firstMarkers[i])][CategoryOf(secondMarkers[i])];
    if (firstMarkers[i] == secondMarkers[i]) ++tally.agreement;
  }
  tally.records = firstMarkers.size();
  return tally;
}

}  // namespace identity::test
