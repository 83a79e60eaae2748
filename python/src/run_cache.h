#pragma once

#include <optional>
#include <string>

#include "python/src/watched_run.h"

namespace identity::python {

// cache= and cache_limit= into `control`: the file, and the limit as a number of bytes or a text
// such as "500M". Raises ValueError for a limit that is neither, or one without a cache.
void AskCache(WatchedRun& control, const std::optional<std::string>& cache, const std::optional<std::string>& limit);

}  // namespace identity::python
