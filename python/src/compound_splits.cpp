/*
 * Tells apart the two forms of a split, a file name or arrays, and lists left-out records for
 * Python.
 */
#include "python/src/compound_splits.h"

#include <stdexcept>

namespace identity::python {

std::string NameOf(const CompoundSplit& split) {
  if (const auto* file = std::get_if<0>(&split)) return *file;
  return std::get<0>(std::get<1>(split));
}

std::optional<HeldSplit> HeldOf(const CompoundSplit& split) {
  const auto* arrays = std::get_if<1>(&split);
  if (!arrays) return std::nullopt;
  const auto& [name, markers, compounds] = *arrays;
  // Markers and compounds belong together by index, so unequal lengths are refused: 3 compounds
  // for 4 set labels is a ValueError.
  if (static_cast<std::size_t>(markers.size()) != compounds.size())
    throw std::invalid_argument(name + ": " + std::to_string(compounds.size()) + " compounds for " +
                                std::to_string(markers.size()) + " set labels");
  // Copied here, so the run needs neither the NumPy buffer nor the GIL to read the records.
  return HeldSplit{name, {markers.data(), markers.data() + markers.size()}, compounds};
}

pybind11::list SkippedList(const std::vector<UnreadableRecord>& skipped) {
  pybind11::list list;
  for (const UnreadableRecord& one : skipped)
    list.append(pybind11::make_tuple(one.record, pybind11::bytes(one.compound)));
  return list;
}

pybind11::list MissingList(const std::vector<MissingRecord>& missing) {
  pybind11::list list;
  for (const MissingRecord& one : missing) list.append(pybind11::make_tuple(one.record, pybind11::bytes(one.compound)));
  return list;
}

}  // namespace identity::python
