#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "core/molecules/key_cache.h"
#include "core/runs/run_control.h"

namespace identity::python {

// What a run shares with the thread that waits for it: the flag that stops the keying and the
// search, how many distinct compounds there are to key and are keyed so far, how many queries
// there are to search and are searched, the key cache asked for (cache=) and the threads (threads=).
struct WatchedRun {
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> toKey{0};
  std::atomic<std::uint64_t> keyed{0};
  std::atomic<std::uint64_t> toSearch{0};
  std::atomic<std::uint64_t> searched{0};
  std::optional<std::string> cache;
  std::uint64_t cacheLimit = kDefaultKeyCacheLimit;
  unsigned threads = 0;  // threads=, 0 for one per core

  // The core's control of the run, with `keys` as its cache: records returned from 0, as Python
  // indexes them.
  RunControl Control(KeyCache* keys) {
    return {{&keyed, &toKey, &stop}, nullptr, keys, 0, {&searched, &toSearch}, threads};
  }

  // The progress told: the compounds keyed and the queries searched, of all there are of both.
  std::uint64_t Done() const { return keyed.load() + searched.load(); }
  std::uint64_t Total() const { return toKey.load() + toSearch.load(); }
};

}  // namespace identity::python
