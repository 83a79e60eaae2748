#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/molecules/key_cache.h"

namespace identity {

// `work(cache)` with the key cache of file `file` (none asked: a null cache), opened on the calling
// thread, which alone uses it; once the work has returned, the cache is bounded to `limit` bytes,
// the entries used least lately dropped. A run that fails leaves the cache as it kept it. A failure
// to bound it comes when the work's answer is complete: it is given to `boundFailed(result, error)`,
// which may keep the answer and say it, instead of losing the answer.
template <typename Work, typename BoundFailed>
auto WithKeyCache(const PrivateFileAccess& files, const std::optional<std::string>& file, std::uint64_t limit,
                  Work work, BoundFailed boundFailed) {
  const std::unique_ptr<KeyCache> cache = file ? std::make_unique<KeyCache>(files, *file) : nullptr;
  auto result = work(cache.get());
  if (cache) {
    try {
      cache->Bound(limit);
    } catch (const KeyCacheError& error) {
      boundFailed(result, error);
    }
  }
  return result;
}

// The same, a failure to bound the cache thrown as any other.
template <typename Work>
auto WithKeyCache(const PrivateFileAccess& files, const std::optional<std::string>& file, std::uint64_t limit,
                  Work work) {
  return WithKeyCache(files, file, limit, work, [](const auto&, const KeyCacheError&) { throw; });
}

}  // namespace identity
