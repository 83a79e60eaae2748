#include "tests/support/reference_compound_join.h"

#include <algorithm>

#include "tests/support/reference_tally.h"

namespace identity::test {

namespace {

std::size_t CountOf(const MarkedCompounds& split, const std::string& compound) {
  return static_cast<std::size_t>(
      std::ranges::count_if(split, [&](const auto& record) { return record.second == compound; }));
}

}  // namespace

ReferenceJoin ReferenceCompoundJoin(const MarkedCompounds& first, const MarkedCompounds& second) {
  ReferenceJoin join;
  std::string firstMarkers, secondMarkers;
  for (const auto& [marker, compound] : first) {
    join.repeated = join.repeated || CountOf(first, compound) > 1;
    const auto partner = std::ranges::find(second, compound, &MarkedCompounds::value_type::second);
    if (partner == second.end()) {
      ++join.onlyInFirst;
    } else {
      firstMarkers += marker;
      secondMarkers += partner->first;
    }
  }
  for (const auto& [marker, compound] : second) {
    join.repeated = join.repeated || CountOf(second, compound) > 1;
    if (CountOf(first, compound) == 0) ++join.onlyInSecond;
  }
  join.tally = ReferenceTally(firstMarkers, secondMarkers);
  return join;
}

std::pair<MarkedCompounds, MarkedCompounds> WithoutRepeats(const MarkedCompounds& first, const MarkedCompounds& second,
                                                           RepeatedCompounds rule) {
  const auto kept = [&](const MarkedCompounds& split) {
    MarkedCompounds result;
    for (const auto& record : split) {
      const bool repeated = CountOf(first, record.second) > 1 || CountOf(second, record.second) > 1;
      if (rule == RepeatedCompounds::Drop && repeated) continue;
      if (CountOf(result, record.second) == 0) result.push_back(record);
    }
    return result;
  };
  return {kept(first), kept(second)};
}

RecordList RecordsOf(const MarkedCompounds& split) {
  std::vector<std::pair<std::string, std::string>> records;
  for (std::size_t i = 0; i < split.size(); ++i)
    records.emplace_back(split[i].first + std::to_string(i + 1) + " ", split[i].second);
  return RecordList(std::move(records));
}

}  // namespace identity::test
