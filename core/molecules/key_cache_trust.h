#pragma once

#include <string>

#include "core/files/private_file_access.h"
#include "core/words/worded_message.h"

namespace identity {

// "give another key cache file": the way out of every refusal of a cache file.
WordedMessage AnotherCacheFile();

// The mark of the cache's folder; refuses (KeyCacheError) a key cache whose folder someone else than the user may
// write: they could put files beside it that SQLite reads into it. A folder everyone may write but only a file's owner
// may rename or remove in (sticky, as /tmp is) is taken, as the files SQLite keeps there are
// refused by RefuseForeignFilesBeside when they are not the user's own.
FileMark TrustedFolder(const PrivateFileAccess& files, const std::string& cache);

// Refuses (KeyCacheError, naming the file) a file SQLite keeps beside the cache (its write-ahead
// log, its shared memory, its rollback journal) that is not a regular file, that another user owns
// or that others may read or write: SQLite would replay a log put there into the cache, as ssh
// refuses a key others could have changed.
void RefuseForeignFilesBeside(const PrivateFileAccess& files, const std::string& cache);

}  // namespace identity
