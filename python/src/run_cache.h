#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/molecules/key_cache.h"
#include "python/src/watched_run.h"

namespace identity::python {

// cache= and cache_limit= into `control`: the file, and the limit as a number of bytes or a text
// such as "500M". Raises ValueError for a limit that is neither, or one without a cache.
void AskCache(WatchedRun& control, const std::optional<std::string>& cache, const std::optional<std::string>& limit);

// The key cache a run was given, opened on the run's thread, which alone uses it.
class RunCache {
 public:
  explicit RunCache(const WatchedRun& control);
  KeyCache* Get() const { return cache_.get(); }
  // Once the run has kept its keys: the entries used least lately dropped down to the limit.
  void Bound() const;

 private:
  std::unique_ptr<KeyCache> cache_;
  std::uint64_t limit_;
};

}  // namespace identity::python
