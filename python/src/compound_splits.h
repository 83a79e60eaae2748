#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "core/read/split_opener.h"
#include "python/src/compound_runs.h"

namespace identity::python {

using MarkerArray = pybind11::array_t<std::uint8_t, pybind11::array::c_style | pybind11::array::forcecast>;

// A split of a run by compound: a file's name, or (name, set markers, compounds) from arrays.
using CompoundSplit = std::variant<std::string, std::tuple<std::string, MarkerArray, std::vector<std::string>>>;

// The records of an array split, copied while the GIL is held; a file split is read by the run.
CompoundRecords HeldRecords(const CompoundSplit& split);

// A file split's records into `records`, read whole; an array split's are there already.
void ReadIfFile(const CompoundSplit& split, const SplitOpener& splits, CompoundRecords& records);

// [(record from 1, compound), ...]
pybind11::list SkippedList(const std::vector<SkippedRecord>& skipped);

}  // namespace identity::python
