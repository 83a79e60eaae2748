#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/molecules/key_cache.h"

namespace identity {

// `work(cache)` with the key cache of file `file` (none asked: a null cache), opened on the calling
// thread, which alone uses it; once the work has returned, the cache is bounded to `limit` bytes,
// the entries used least lately dropped. A run that fails leaves the cache as it kept it.
template <typename Work>
auto WithKeyCache(const PrivateFileAccess& files, const std::optional<std::string>& file, std::uint64_t limit,
                  Work work) {
  const std::unique_ptr<KeyCache> cache = file ? std::make_unique<KeyCache>(files, *file) : nullptr;
  auto result = work(cache.get());
  if (cache) cache->Bound(limit);
  return result;
}

}  // namespace identity
