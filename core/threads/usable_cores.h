#pragma once

#include <algorithm>
#include <thread>

#include "core/threads/thread_limit.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace identity {

// The cores this thread may run on: those of its affinity mask, which `taskset` or a container's
// CPU set make fewer than the machine has. A worker per core of the machine would then only take
// turns on the few it may use. IDENTITY_THREADS, when set, makes them fewer still.
inline unsigned UsableCores() {
  unsigned cores = std::max(1U, std::thread::hardware_concurrency());
#if defined(__linux__)
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0 && CPU_COUNT(&mask) > 0)
    cores = static_cast<unsigned>(CPU_COUNT(&mask));
#endif
  return std::min(cores, ThreadLimit().value_or(cores));
}

}  // namespace identity
