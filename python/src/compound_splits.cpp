#include "python/src/compound_splits.h"

#include <stdexcept>

namespace identity::python {

CompoundRecords HeldRecords(const CompoundSplit& split) {
  const auto* arrays = std::get_if<1>(&split);
  if (!arrays) return {};
  const auto& [name, markers, compounds] = *arrays;
  if (static_cast<std::size_t>(markers.size()) != compounds.size())
    throw std::invalid_argument(name + ": " + std::to_string(compounds.size()) + " compounds for " +
                                std::to_string(markers.size()) + " set labels");
  return {name, {markers.data(), markers.data() + markers.size()}, compounds, 0};
}

void ReadIfFile(const CompoundSplit& split, const SplitOpener& splits, CompoundRecords& records) {
  if (const auto* file = std::get_if<0>(&split)) records = ReadCompoundRecords(*file, splits);
}

pybind11::list SkippedList(const std::vector<SkippedRecord>& skipped) {
  pybind11::list list;
  for (const SkippedRecord& one : skipped) list.append(pybind11::make_tuple(one.record, pybind11::bytes(one.compound)));
  return list;
}

}  // namespace identity::python
