#include "python/src/run_cache.h"

#include <stdexcept>

#include "python/src/setting_arguments.h"

namespace identity::python {

void AskCache(WatchedRun& control, const std::optional<std::string>& cache, const std::optional<std::string>& limit) {
  control.cache = cache;
  if (!limit) return;
  const auto bytes = ParseCacheLimit(*limit);
  if (!bytes)
    throw std::invalid_argument(PythonSettingWords(Setting::CacheLimit, std::nullopt) +
                                " takes a number of bytes, at least 1, or a text such as \"500M\" (K, M, G or T for "
                                "KiB, MiB, GiB or TiB), not " +
                                *limit);
  if (!cache)
    throw std::invalid_argument(PythonSettingWords(Setting::CacheLimit, std::nullopt) + " applies to " +
                                PythonSettingWords(Setting::Cache, std::nullopt));
  control.cacheLimit = *bytes;
}

}  // namespace identity::python
