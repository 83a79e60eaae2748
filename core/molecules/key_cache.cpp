#include "core/molecules/key_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <optional>
#include <system_error>
#include <utility>

#include "core/files/in_out_error.h"
#include "core/molecules/key_cache_trust.h"
#include "core/molecules/molecule_module.h"
#include "core/molecules/sqlite_database.h"

namespace identity {

namespace {

// The form of the keys our keyers make of one RDKit: raised when a keyer makes other keys than it
// did (another standardisation, say), so that the keys of the old form are made again.
constexpr std::string_view kKeyForm = "keys 1";

// The file's marks: SQLite's application id ("IdKc") and the version of its tables.
constexpr std::int64_t kApplicationId = 0x49644b63;
constexpr std::int64_t kTablesVersion = 1;

constexpr const char* kMakersTable =
    "CREATE TABLE makers(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, toolkit TEXT NOT NULL, UNIQUE(kind, toolkit))";
// outcome: 0 a key, 1 unreadable, 2 unkeyable; used: when last used, in seconds since 1970; seal: the
// checksum of the entry with its maker's kind and toolkit.
constexpr const char* kKeysTable =
    "CREATE TABLE keys(maker INTEGER NOT NULL, compound BLOB NOT NULL, outcome INTEGER NOT NULL, key BLOB NOT NULL, "
    "used INTEGER NOT NULL, seal INTEGER NOT NULL, PRIMARY KEY(maker, compound)) WITHOUT ROWID";

// How long another process may hold the file before a run gives up on it.
constexpr int kBusyMilliseconds = 60000;
// An entry's time of use is written again only when it is older than this, so that a run whose
// keys were all kept an hour ago writes nothing.
constexpr std::int64_t kUseGrain = 3600;
// Trimmed to this part of the limit, so that the next runs do not trim again at once.
constexpr std::uint64_t kTrimPercent = 80;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string KindName(const MoleculeKeyKind& kind) {
  if (const auto* fingerprint = std::get_if<MorganFingerprint>(&kind))
    return "morgan radius " + std::to_string(fingerprint->radius) + " bits " + std::to_string(fingerprint->bits);
  return std::string(CompoundIdentityName(std::get<CompoundIdentity>(kind)));
}

// FNV-1a over each part and its length: a changed byte, or a byte moved from one part to another,
// changes it.
class Seal {
 public:
  Seal& Add(std::string_view part) {
    const std::uint64_t size = part.size();
    for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<unsigned char>(size >> shift));
    for (const char c : part) Byte(static_cast<unsigned char>(c));
    return *this;
  }
  std::int64_t Value() const { return static_cast<std::int64_t>(hash_); }

 private:
  void Byte(unsigned char byte) { hash_ = (hash_ ^ byte) * 0x100000001b3ULL; }
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::int64_t SealOf(std::string_view kind, std::string_view toolkit, std::string_view compound, std::int64_t outcome,
                    std::string_view key) {
  const char digit = static_cast<char>('0' + outcome);
  return Seal().Add(kind).Add(toolkit).Add(compound).Add({&digit, 1}).Add(key).Value();
}

// The places of `texts` in the order of the file's B-tree (SQLite compares blobs as memcmp does,
// then by length, as string_view does): a run's look-ups and writes then walk the file's pages in
// turn, each read once, instead of jumping about a file larger than the page cache.
std::vector<std::size_t> InFileOrder(std::span<const std::string_view> texts, std::vector<std::size_t> places) {
  std::ranges::sort(places, [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
  return places;
}

std::vector<std::size_t> Every(std::size_t count) {
  std::vector<std::size_t> places(count);
  std::iota(places.begin(), places.end(), std::size_t{0});
  return places;
}

WordedMessage NotAKeyCache(const std::string& why) {
  return WordedMessage("this is not a key cache, or a damaged one (" + why + "): delete it if it was a key cache, or ")
         << AnotherCacheFile();
}

// Why SQLite found a cache we may write read-only: its folder, where SQLite keeps the cache's journal
// (FILE-wal, FILE-shm), or that journal, which a run on a read-only cache leaves read-only.
std::optional<WordedMessage> ReadOnlyJournal(const std::string& file) {
  const auto writable = [](const std::string& name) { return access(name.c_str(), W_OK) == 0; };
  std::string folder = std::filesystem::path(file).parent_path().native();
  if (folder.empty()) folder = ".";
  if (!writable(folder))
    return WordedMessage("the key cache's folder " + folder +
                         " is read-only, and SQLite writes the cache's journal beside it (" +
                         std::filesystem::path(file).filename().native() + "-wal, -shm): make the folder writable, or ")
           << AnotherCacheFile();
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string journal = file + suffix;
    if (access(journal.c_str(), F_OK) == 0 && !writable(journal))
      return WordedMessage("the key cache's journal " + journal + " is read-only: make it writable (chmod 600), or ")
             << AnotherCacheFile();
  }
  return std::nullopt;
}

// The words of a failure of the file itself, as the operating system says them.
std::string SystemWords(const EInOutError& error) {
  return error.SystemError() != 0 ? std::generic_category().message(error.SystemError()) : error.what();
}

// The file as the cache's: made readable and writable by its owner only when it is not there (the
// structures may be confidential); refused when others may read it, or write keys we would trust,
// through it, its folder or the files SQLite keeps beside it. Whether it is SQLite's and ours is
// read from its header before SQLite touches it: SQLite would make files beside a database of
// another program. Whether this process may write it.
bool TakeFileUnguarded(const PrivateFileAccess& files, const std::string& file) {
  constexpr std::size_t kHeaderBytes = 100;
  const FileMark folder = TrustedFolder(files, file);
  files.CreatePrivate(file);
  const FileGlance glance = files.Glance(file, kHeaderBytes);
  if (!glance.regular) throw KeyCacheError(file, NotAKeyCache("not a regular file"));
  const std::string& header = glance.head;
  if (!header.empty()) {  // an empty file is one another process made and is about to set up, or the user's
    if (header.size() != kHeaderBytes || std::memcmp(header.data(), "SQLite format 3", 16) != 0)
      throw KeyCacheError(file, NotAKeyCache("not an SQLite database"));
    const auto byte = [&](std::size_t at) { return std::int64_t{static_cast<unsigned char>(header[at])}; };
    const std::int64_t application = byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);
    if (application != kApplicationId)
      throw KeyCacheError(file, WordedMessage("this is an SQLite database of another program, not a key cache: ")
                                    << AnotherCacheFile());
  }
  if (!glance.ownedByUser)
    throw KeyCacheError(file, WordedMessage("another user owns this key cache, and so may change its keys: ")
                                  << AnotherCacheFile());
  if ((glance.permissions & (S_IRWXG | S_IRWXO)) != 0)
    throw KeyCacheError(file, WordedMessage("others than its owner may read or write this key cache, and so change "
                                            "its keys: make it private (chmod 600), or ")
                                  << AnotherCacheFile());
  RefuseForeignFilesBeside(files, file);
  // SQLite makes its log and the log's shared memory in the folder.
  return glance.writable && folder.writable;
}

bool TakeFile(const PrivateFileAccess& files, const std::string& file) {
  try {
    return TakeFileUnguarded(files, file);
  } catch (const EInOutError& error) {
    throw KeyCacheError(file, "the key cache cannot be opened: " + SystemWords(error));
  }
}

// A transaction that is rolled back unless it is committed.
class Transaction {
 public:
  Transaction(SqliteDatabase& database, const char* begin) : database_(database) { database_.Execute(begin); }
  ~Transaction() {
    if (!done_) Rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    database_.Execute("COMMIT");
    done_ = true;
  }

 private:
  void Rollback() noexcept {
    try {
      database_.Execute("ROLLBACK");
    } catch (const SqliteError&) {  // already rolled back by SQLite
    }
  }
  SqliteDatabase& database_;
  bool done_ = false;
};

std::int64_t IntegerOf(const SqliteDatabase& database, const char* sql) {
  SqliteStatement statement(database, sql);
  const std::int64_t value = statement.Step() ? statement.Integer(0) : 0;
  statement.Reset();
  return value;
}

std::string SchemaOf(const SqliteDatabase& database) {
  SqliteStatement statement(database, "SELECT type, name, sql FROM sqlite_schema ORDER BY name");
  std::string schema;
  while (statement.Step()) {
    for (int column = 0; column < 3; ++column) {
      schema += statement.Bytes(column);
      schema += '\n';
    }
  }
  return schema;
}

std::string ExpectedSchema() {
  return std::string("table\nkeys\n") + kKeysTable + "\ntable\nmakers\n" + kMakersTable +
         "\nindex\nsqlite_autoindex_makers_1\n\n";
}

// The tables of a new cache. They are made before the file is put in WAL mode, so that its header
// shows our application id at once.
void SetUp(SqliteDatabase& database) {
  Transaction setUp(database, "BEGIN EXCLUSIVE");
  if (IntegerOf(database, "PRAGMA application_id") != 0 || !SchemaOf(database).empty()) return;  // another did it
  database.Execute(kMakersTable);
  database.Execute(kKeysTable);
  database.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
  database.Execute(("PRAGMA user_version = " + std::to_string(kTablesVersion)).c_str());
  setUp.Commit();
}

}  // namespace

std::string KeyCache::DefaultToolkit() { return MoleculeToolkit(); }

template <typename Work>
auto KeyCache::Guarded(Work work) {
  try {
    return work();
  } catch (const SqliteError& error) {
    if (error.Damaged()) throw KeyCacheError(file_, NotAKeyCache(error.what()));
    if (error.Busy())
      throw KeyCacheError(file_, WordedMessage("another process held the key cache for over a minute (")
                                     << error.what() << "): try again, or " << AnotherCacheFile());
    if (error.ReadOnly())
      if (auto readOnly = ReadOnlyJournal(file_)) throw KeyCacheError(file_, std::move(*readOnly));
    throw KeyCacheError(file_, WordedMessage("the key cache cannot be used: ") << error.what());
  }
}

KeyCache::KeyCache(const PrivateFileAccess& files, const std::string& file, std::string toolkit)
    : file_(file), toolkit_(std::move(toolkit) + "; " + std::string(kKeyForm)) {
  writable_ = TakeFile(files, file);
  Guarded([&] {
    database_ = std::make_shared<SqliteDatabase>(file);
    database_->Execute(("PRAGMA busy_timeout = " + std::to_string(kBusyMilliseconds)).c_str());
    if (IntegerOf(*database_, "PRAGMA user_version") == 0) SetUp(*database_);
    if (IntegerOf(*database_, "PRAGMA application_id") != kApplicationId)
      throw KeyCacheError(file_, WordedMessage("this is an SQLite database of another program, not a key cache: ")
                                     << AnotherCacheFile());
    if (IntegerOf(*database_, "PRAGMA user_version") != kTablesVersion)
      throw KeyCacheError(file_, WordedMessage("this key cache was made by another version of this program: delete "
                                               "it, or ")
                                     << AnotherCacheFile());
    if (SchemaOf(*database_) != ExpectedSchema()) throw KeyCacheError(file_, NotAKeyCache("its tables are not ours"));
    // WAL: several processes read and write at once; NORMAL: a crash loses at most the last runs' keys.
    database_->Execute("PRAGMA journal_mode = WAL");
    database_->Execute("PRAGMA synchronous = NORMAL");
    // A run looks its compounds up all over the file: its pages are read once, not once a look-up.
    database_->Execute("PRAGMA cache_size = -65536");
  });
}

KeyCache::~KeyCache() = default;

void KeyCache::RefuseUnlessWritable() const {
  if (!writable_)
    throw KeyCacheError(file_, WordedMessage("this run has compounds this key cache does not hold, and the cache or "
                                             "its folder may not be written: make both writable (chmod u+w), or ")
                                   << AnotherCacheFile());
}

std::optional<std::int64_t> KeyCache::MakerOf(const std::string& kind) {
  SqliteStatement select(*database_, "SELECT id FROM makers WHERE kind = ?1 AND toolkit = ?2");
  select.BindText(1, kind).BindText(2, toolkit_);
  if (!select.Step()) return std::nullopt;
  const std::int64_t id = select.Integer(0);
  select.Reset();
  return id;
}

void KeyCache::Find(std::span<const std::string_view> texts, const MoleculeKeyKind& kind, std::span<MoleculeKey> keys,
                    std::vector<bool>& found) {
  found.assign(texts.size(), false);
  stale_.clear();
  Guarded([&] {
    const std::string kindName = KindName(kind);
    Transaction reading(*database_, "BEGIN");
    const auto maker = MakerOf(kindName);
    if (!maker) return;
    SqliteStatement select(*database_, "SELECT outcome, key, used, seal FROM keys WHERE maker = ?1 AND compound = ?2");
    select.Bind(1, *maker);
    const std::int64_t longAgo = Now() - kUseGrain;
    for (const std::size_t i : InFileOrder(texts, Every(texts.size()))) {
      select.BindBlob(2, texts[i]);
      if (!select.Step()) continue;
      const std::int64_t outcome = select.Integer(0);
      const std::string_view key = select.Bytes(1);
      if (select.Integer(3) != SealOf(kindName, toolkit_, texts[i], outcome, key) || outcome < 0 || outcome > 2 ||
          (outcome != 0 && !key.empty()))
        throw KeyCacheError(file_, NotAKeyCache("an entry does not match its checksum"));
      if (outcome == 0) {
        keys[i] = std::string(key);
      } else {
        keys[i] = outcome == 1 ? NoKey::Unreadable : NoKey::Unkeyable;
      }
      found[i] = true;
      if (select.Integer(2) < longAgo) stale_.push_back(i);
      select.Reset();
      select.Bind(1, *maker);
    }
    reading.Commit();
  });
}

void KeyCache::Keep(std::span<const std::string_view> texts, const MoleculeKeyKind& kind,
                    std::span<const MoleculeKey> keys, const std::vector<bool>& found) {
  std::vector<std::size_t> made;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (found[i]) continue;
    const auto* why = std::get_if<NoKey>(&keys[i]);
    if (why == nullptr || *why == NoKey::Unreadable || *why == NoKey::Unkeyable) made.push_back(i);
  }
  // A cache the user may only read serves its keys without noting their use; one that failed to keep
  // keys is not asked again.
  if (!writable_ || keepFailure_) stale_.clear();
  if (keepFailure_) made.clear();
  if (made.empty() && stale_.empty()) return;
  made = InFileOrder(texts, std::move(made));
  try {
    Guarded([&] {
      const std::string kindName = KindName(kind);
      const std::int64_t now = Now();
      Transaction writing(*database_, "BEGIN IMMEDIATE");
      auto maker = MakerOf(kindName);
      if (!maker) {
        SqliteStatement insert(*database_, "INSERT INTO makers(kind, toolkit) VALUES (?1, ?2)");
        insert.BindText(1, kindName).BindText(2, toolkit_).Step();
        maker = MakerOf(kindName);
      }
      SqliteStatement insert(*database_,
                             "INSERT OR REPLACE INTO keys(maker, compound, outcome, key, used, seal) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
      for (const std::size_t i : made) {
        const auto* key = std::get_if<std::string>(&keys[i]);
        const std::int64_t outcome = key != nullptr ? 0 : std::get<NoKey>(keys[i]) == NoKey::Unreadable ? 1 : 2;
        const std::string_view bytes = key != nullptr ? std::string_view(*key) : std::string_view();
        insert.Bind(1, *maker).BindBlob(2, texts[i]).Bind(3, outcome).BindBlob(4, bytes).Bind(5, now);
        insert.Bind(6, SealOf(kindName, toolkit_, texts[i], outcome, bytes)).Step();
      }
      SqliteStatement use(*database_, "UPDATE keys SET used = ?3 WHERE maker = ?1 AND compound = ?2");
      for (const std::size_t i : stale_) use.Bind(1, *maker).BindBlob(2, texts[i]).Bind(3, now).Step();
      writing.Commit();
    });
  } catch (const KeyCacheError& error) {
    keepFailure_ = error;  // the transaction is rolled back: the cache is as the last batch left it
  }
  stale_.clear();
}

std::uint64_t KeyCache::BytesUsed() {
  return Guarded([&] {
    const auto pages = IntegerOf(*database_, "PRAGMA page_count") - IntegerOf(*database_, "PRAGMA freelist_count");
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(IntegerOf(*database_, "PRAGMA page_size"));
  });
}

// Deleted entries leave their pages part empty; VACUUM writes the file again compactly. That is
// worth its time only now and then, so a full cache is trimmed well below its limit.
void KeyCache::Bound(std::uint64_t limit) {
  for (int round = 0; round < 4 && BytesUsed() > limit; ++round) {
    Guarded([&] {
      const std::uint64_t used = BytesUsed();
      const std::uint64_t target = limit / 100 * kTrimPercent;
      Transaction trimming(*database_, "BEGIN IMMEDIATE");
      const auto entries = static_cast<std::uint64_t>(IntegerOf(*database_, "SELECT count(*) FROM keys"));
      const std::uint64_t kept = static_cast<std::uint64_t>(static_cast<double>(entries) * target / used);
      SqliteStatement drop(*database_,
                           "DELETE FROM keys WHERE (maker, compound) IN "
                           "(SELECT maker, compound FROM keys ORDER BY used LIMIT ?1)");
      drop.Bind(1, static_cast<std::int64_t>(entries - std::min(kept, entries))).Step();
      trimming.Commit();
      database_->Execute("VACUUM");
    });
  }
}

}  // namespace identity
