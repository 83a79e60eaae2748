#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/molecules/key_cache.h"

namespace identity {

// A fault of the key cache met once the work's answer was complete: the answer stands, and this is
// said beside it.
inline KeyCacheError KeptAnswer(const KeyCacheError& error, const WordedMessage& lost) {
  return KeyCacheError(error.File(), WordedMessage(error.Message()) << "; the answer is complete, but " << lost);
}

// `work(cache)` with the key cache of file `file` (none asked: a null cache), opened on the calling
// thread, which alone uses it; once the work has returned, the cache is bounded to `limit` bytes,
// the entries used least lately dropped. A run that fails leaves the cache as it kept it. A failure
// to keep the run's keys, or to bound the cache, comes when the work's answer is complete: it is
// given to `cacheFailed(result, error)`, worded to say so, which may keep the answer and say it,
// instead of losing the answer.
template <typename Work, typename CacheFailed>
auto WithKeyCache(const PrivateFileAccess& files, const std::optional<std::string>& file, std::uint64_t limit,
                  Work work, CacheFailed cacheFailed) {
  const std::unique_ptr<KeyCache> cache = file ? std::make_unique<KeyCache>(files, *file) : nullptr;
  auto result = work(cache.get());
  if (!cache) return result;
  if (const auto& keepFailure = cache->KeepFailure()) {
    // Bounding would write to what just failed to take a write; the cache stays as the run kept it.
    cacheFailed(result, KeptAnswer(*keepFailure, WordedMessage("the cache did not keep its new keys")));
    return result;
  }
  try {
    cache->Bound(limit);
  } catch (const KeyCacheError& error) {
    cacheFailed(result, KeptAnswer(error, WordedMessage("the cache was not trimmed to ") << Setting::CacheLimit));
  }
  return result;
}

}  // namespace identity
