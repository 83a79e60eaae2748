/*
 * Refuses a key cache when another account could tamper with it through its surroundings. One
 * check judges the folder by owner and permissions, the other judges each file that SQLite may
 * keep beside the cache, named by the cache's path plus a suffix. Both throw KeyCacheError at the
 * first fault and close with the same advice.
 */
#include "core/molecules/key_cache_trust.h"

#include <sys/stat.h>

#include "core/molecules/key_cache.h"

namespace identity {

namespace {

// The group's bit counts too: a folder of mode 0775 is refused where 0755 passes.
constexpr unsigned kOthersWrite = S_IWGRP | S_IWOTH;

}  // namespace

WordedMessage AnotherCacheFile() { return WordedMessage("give another ") << Setting::Cache; }

FileMark TrustedFolder(const PrivateFileAccess& files, const std::string& cache) {
  const FileMark folder = files.MarkOfFolder(cache);
  if (!folder.ownedByUser && !folder.ownedByAdmin)
    throw KeyCacheError(cache, WordedMessage("another user owns the folder of this key cache, and may put files "
                                             "beside it that change its keys: keep it in a folder of your own, or ")
                                   << AnotherCacheFile());
  // The sticky bit makes up for the write bits, so mode 1777 passes and 0777 does not.
  if ((folder.permissions & kOthersWrite) != 0 && (folder.permissions & S_ISVTX) == 0)
    throw KeyCacheError(cache, WordedMessage("others than its owner may write the folder of this key cache, and put "
                                             "files beside it that change its keys: make the folder private "
                                             "(chmod go-w), or ")
                                   << AnotherCacheFile());
  return folder;
}

void RefuseForeignFilesBeside(const PrivateFileAccess& files, const std::string& cache) {
  for (const std::string_view suffix : kKeyCacheCompanions) {
    const std::string name = cache + std::string(suffix);
    const auto mark = files.Mark(name);
    // A companion without a mark is passed over, as SQLite does not keep these files at all times.
    if (!mark) continue;
    if (!mark->regular)
      throw KeyCacheError(name, WordedMessage("this is not a regular file, where SQLite keeps changes to the key "
                                              "cache beside it: remove it, or ")
                                    << AnotherCacheFile());
    if (!mark->ownedByUser)
      throw KeyCacheError(name, WordedMessage("another user owns this file, which SQLite would read into the key "
                                              "cache beside it: remove it if you trust the cache, or ")
                                    << AnotherCacheFile());
    // Reading counts here, unlike for the folder: mode 0640 is refused, 0600 passes.
    if ((mark->permissions & (S_IRWXG | S_IRWXO)) != 0)
      throw KeyCacheError(name, WordedMessage("others than its owner may read or write this file, which SQLite "
                                              "would read into the key cache beside it: make it private (chmod "
                                              "600), or ")
                                    << AnotherCacheFile());
  }
}

}  // namespace identity
