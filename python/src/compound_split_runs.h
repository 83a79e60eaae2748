#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>

#include "python/src/compound_splits.h"
#include "python/src/interruptible_run.h"
#include "python/src/split_reading.h"

namespace identity::python {

// `work(records, control)` on the records of `splits`, an array split's copied now with the GIL
// held and a file split's read on the run, with `control` telling what to do with an unreadable
// compound and the largest molecule read: interruptible and with progress (RunInterruptibly), and
// what reading the files noted warned of once it has ended.
template <std::size_t N, typename Work>
auto RunOnCompoundSplits(const std::array<const CompoundSplit*, N>& splits, const FileReading& reading,
                         RunControl& control, const pybind11::object& progress, Work work) {
  std::array<CompoundRecords, N> records;
  for (std::size_t split = 0; split < N; ++split) records[split] = HeldRecords(*splits[split]);
  ReadNotes notes;
  auto found = RunInterruptibly(
      [&](RunControl& run) {
        return WithSplitForms(reading, notes, [&](const SplitForms& forms) {
          for (std::size_t split = 0; split < N; ++split) ReadIfFile(*splits[split], forms, records[split]);
          return work(records, run);
        });
      },
      control, progress);
  WarnOf(notes);
  return found;
}

}  // namespace identity::python
