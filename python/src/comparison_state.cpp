#include "python/src/comparison_state.h"

#include <pybind11/stl.h>

#include <array>
#include <optional>
#include <stdexcept>

namespace py = pybind11;

namespace identity::python {

py::list UnmatchedList(const std::vector<UnmatchedCompound>& unmatched) {
  py::list list;
  for (const UnmatchedCompound& one : unmatched) list.append(py::make_tuple(one.record, py::bytes(one.compound)));
  return list;
}

namespace {

std::vector<UnmatchedCompound> UnmatchedOfState(const py::handle& state) {
  std::vector<UnmatchedCompound> unmatched;
  for (const py::handle one : state) {
    const auto pair = one.cast<py::tuple>();
    unmatched.push_back({pair[0].cast<std::uint64_t>(), pair[1].cast<std::string>()});
  }
  return unmatched;
}

}  // namespace

py::tuple ComparisonState(const Comparison& comparison) {
  const TwoSplitResults& results = comparison.results;
  py::list counts;
  for (const auto& row : results.table.counts)
    for (const std::uint64_t count : row) counts.append(count);
  py::object match = py::none();
  if (results.compoundMatch)
    match = py::make_tuple(results.compoundMatch->identity, results.compoundMatch->onlyInSplit1,
                           results.compoundMatch->onlyInSplit2, results.compoundMatch->unreadable,
                           results.compoundMatch->missing);
  return py::make_tuple(py::bytes(results.split1), py::bytes(results.split2), counts, results.figures.Agreement,
                        results.figures.SplitLength, match, UnmatchedList(comparison.onlyInFirst),
                        UnmatchedList(comparison.onlyInSecond));
}

Comparison ComparisonOfState(const py::tuple& state) {
  if (state.size() != 8) throw std::invalid_argument("not the state of a splitident Comparison");
  SplitTally tally;
  const auto counts = state[2].cast<std::vector<std::uint64_t>>();
  if (counts.size() != kCategoryCount * kCategoryCount)
    throw std::invalid_argument("not the state of a splitident Comparison");
  for (std::size_t i = 0; i < counts.size(); ++i) tally.categories[i / kCategoryCount][i % kCategoryCount] = counts[i];
  tally.agreement = state[3].cast<std::uint64_t>();
  tally.records = state[4].cast<std::uint64_t>();
  std::optional<CompoundMatch> match;
  if (!state[5].is_none()) {
    const auto given = state[5].cast<py::tuple>();
    // Three fields: pickled before the records left out as unreadable were kept; four, before the
    // records without a compound were counted.
    if (given.size() < 3 || given.size() > 5) throw std::invalid_argument("not the state of a splitident Comparison");
    match = CompoundMatch{given[0].cast<std::string>(), given[1].cast<std::uint64_t>(), given[2].cast<std::uint64_t>()};
    if (given.size() >= 4) match->unreadable = given[3].cast<std::optional<std::array<std::uint64_t, 2>>>();
    if (given.size() == 5) match->missing = given[4].cast<std::optional<std::array<std::uint64_t, 2>>>();
  }
  return {MakeTwoSplitResults(state[0].cast<std::string>(), state[1].cast<std::string>(), tally, std::move(match)),
          UnmatchedOfState(state[6]), UnmatchedOfState(state[7])};
}

}  // namespace identity::python
