#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/private_file_access.h"
#include "core/molecules/molecule_key_pool.h"
#include "core/molecules/molecule_keys.h"
#include "core/words/worded_file_error.h"

namespace identity {

class SqliteDatabase;

// A key cache that cannot be used: the file, and what is wrong with it and what to do.
class KeyCacheError : public WordedFileError {
 public:
  using WordedFileError::WordedFileError;
};

// 1 GiB: some eight million canonical SMILES of drug-like molecules (about 130 bytes an entry), or
// 2.7 million 2048-bit fingerprints; a run's cache is trimmed to it when no limit is given.
inline constexpr std::uint64_t kDefaultKeyCacheLimit = std::uint64_t{1} << 30;

// What SQLite appends to a database's name to name the files it keeps beside it: its write-ahead log,
// the log's shared memory, its rollback journal.
inline constexpr std::array<std::string_view, 3> kKeyCacheCompanions{"-wal", "-shm", "-journal"};

// "500M", "2G", "1048576": a number of bytes, with K, M, G or T for 1024 to the 1st to 4th power;
// nothing for another text or for 0.
std::optional<std::uint64_t> ParseCacheLimit(std::string_view text);

// The keys RDKit made in earlier runs, kept in an SQLite database that the user names, so that a
// compound keyed once is not parsed again by the next run, of whatever mode or process. Each key
// is kept under its compound's text, its kind (identity or fingerprint) and what made it (RDKit's
// version and the form of our keys): a key made otherwise is not found, and is made again. Each
// entry is sealed with a checksum of all of that, so a changed entry is refused, never taken for a
// key. One connection serves one thread; several processes may share the file (WAL).
class KeyCache {
 public:
  // Opens `file`, creating it readable and writable by its owner only when it is not there; `files`
  // makes it and looks at it before SQLite opens it. Throws KeyCacheError when the file cannot be a
  // key cache: another program's file, one of another version of this one, one that another user owns
  // or that others may read or write, one in a folder others may write or beside files of SQLite's
  // that others could have put there, or a damaged one, or when it cannot be opened. `toolkit` names what makes the
  // keys (RDKit's version, by default).
  KeyCache(const PrivateFileAccess& files, const std::string& file, std::string toolkit = DefaultToolkit());
  ~KeyCache();
  KeyCache(const KeyCache&) = delete;
  KeyCache& operator=(const KeyCache&) = delete;

  const std::string& File() const { return file_; }

  // Throws KeyCacheError when this process may not write the cache: called before keying what the
  // cache lacks, so that a run does not key all its compounds only to fail keeping them.
  void RefuseUnlessWritable() const;

  // The keys it holds of `texts` under `kind` into `keys`; found[i] tells which. Throws
  // KeyCacheError when an entry does not match its seal.
  void Find(std::span<const std::string_view> texts, const MoleculeKeyKind& kind, std::span<MoleculeKey> keys,
            std::vector<bool>& found);
  // Keeps the keys of the texts not found by the last Find (but not the reasons that depend on the run's limits,
  // RefusedBeforeKeying), and marks the found ones as used now, in one transaction. The run's keys are
  // right whether kept or not: a failure to keep them (a full disk, say) is held in KeepFailure, not
  // thrown, and nothing more is kept after it.
  void Keep(std::span<const std::string_view> texts, const MoleculeKeyKind& kind, std::span<const MoleculeKey> keys,
            const std::vector<bool>& found);
  const std::optional<KeyCacheError>& KeepFailure() const { return keepFailure_; }
  // Drops the entries used least lately until the entries take at most `limit` bytes of the file.
  void Bound(std::uint64_t limit);
  // The bytes the entries take in the file.
  std::uint64_t BytesUsed();

 private:
  static std::string DefaultToolkit();
  std::optional<std::int64_t> MakerOf(const std::string& kind);
  template <typename Work>
  auto Guarded(Work work);

  std::string file_;
  std::string toolkit_;
  bool writable_ = false;
  // Held as a shared_ptr, whose deleter is the one it was made with, so that a build without SQLite,
  // which never opens one, needs no SqliteDatabase to destroy.
  std::shared_ptr<SqliteDatabase> database_;
  std::vector<std::size_t> stale_;  // the texts the last Find found that were last used long ago
  std::optional<KeyCacheError> keepFailure_;
};

}  // namespace identity
