#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/files/posix/local_private_files.h"
#include "core/runs/run_key_cache.h"
#include "python/src/compound_splits.h"
#include "python/src/interruptible_run.h"
#include "python/src/python_warnings.h"
#include "python/src/split_reading.h"

namespace identity::python {

// `work(opener, names, control)` on `splits`, an array split's records copied now with the GIL held
// and a file split read by the run through `opener`: interruptible and with progress
// (RunInterruptibly), the key cache opened on the run's thread, and what reading the files noted
// and the cache's faults after the answer warned of once it has ended.
template <std::size_t N, typename Work>
auto RunOnCompoundSplits(const std::array<const CompoundSplit*, N>& splits, const FileReading& reading,
                         WatchedRun& watched, const pybind11::object& progress, Work work) {
  std::array<std::optional<HeldSplit>, N> held;
  std::vector<std::string> names;
  for (std::size_t split = 0; split < N; ++split) {
    held[split] = HeldOf(*splits[split]);
    names.push_back(NameOf(*splits[split]));
  }
  ReadNotes notes;
  CacheWarnings cacheFaults;
  auto found = RunInterruptibly(
      [&](WatchedRun& run) {
        return WithSplitForms(reading, notes, [&](const SplitForms& forms) {
          std::vector<const HeldSplit*> inMemory;
          for (const auto& split : held)
            if (split) inMemory.push_back(&*split);
          const HeldSplitOpener opener(inMemory, &forms);
          return WithKeyCache(
              LocalPrivateFiles(), run.cache, run.cacheLimit,
              [&](KeyCache* cache) { return work(static_cast<const SplitOpener&>(opener), names, run.Control(cache)); },
              cacheFaults.Keeper());
        });
      },
      watched, progress);
  WarnOf(notes);
  cacheFaults.Warn();
  return found;
}

}  // namespace identity::python
