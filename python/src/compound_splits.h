#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "core/compare/compound_keyer.h"
#include "core/runs/held_splits.h"

namespace identity::python {

using MarkerArray = pybind11::array_t<std::uint8_t, pybind11::array::c_style | pybind11::array::forcecast>;

// A split of a run by compound: a file's name, or (name, set markers, compounds) from arrays.
using CompoundSplit = std::variant<std::string, std::tuple<std::string, MarkerArray, std::vector<std::string>>>;

// The name a run knows the split by: the file's, or the one given with the arrays.
std::string NameOf(const CompoundSplit& split);

// The records of an array split, copied while the GIL is held; none for a file split, which the
// run reads.
std::optional<HeldSplit> HeldOf(const CompoundSplit& split);

// [(record, compound), ...], the records as the run returned them.
pybind11::list SkippedList(const std::vector<UnreadableRecord>& skipped);

// The records without a compound, as [(record, compound as written), ...].
pybind11::list MissingList(const std::vector<MissingRecord>& missing);

}  // namespace identity::python
