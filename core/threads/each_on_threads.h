#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <vector>

#include "core/threads/shared_runs.h"

namespace identity {

// Calls `work(i)` for every i in [0, count), each on the next free core, and returns once all are
// done; what a call threw is rethrown after, the first by i rather than by time, so that a caller
// meets the same failure however the calls were spread.
template <typename Work>
void EachOnThreads(std::size_t count, const Work& work) {
  std::vector<std::exception_ptr> failures(count);
  std::atomic<std::size_t> next{0};
  RunOnThreads(WorkersFor(count), [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  });
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace identity
