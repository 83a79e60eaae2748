#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "python/src/comparison.h"

namespace identity::python {

// What a Comparison follows from, as plain Python values, so that pickle can hold one and the
// figures are computed again, the same, when it is loaded: (name 1, name 2, the 5 x 5 tally, the
// agreement, the records, the compound match or None, the unmatched compounds of each split). The
// compound match is (identity, compounds only in split 1, only in split 2, the unreadable records
// each split left out or None).
pybind11::tuple ComparisonState(const Comparison& comparison);
Comparison ComparisonOfState(const pybind11::tuple& state);

// The compounds only one split holds as [(record, compound bytes), ...], as Comparison.unmatched
// gives them and the state keeps them.
pybind11::list UnmatchedList(const std::vector<UnmatchedCompound>& unmatched);

}  // namespace identity::python
