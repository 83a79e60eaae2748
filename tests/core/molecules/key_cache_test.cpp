#include "core/molecules/key_cache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "core/files/posix/local_private_files.h"
#include "core/molecules/molecule_key_table.h"
#include "core/molecules/molecule_module.h"
#include "tests/support/temp_dir.h"

namespace identity {
namespace {

using test::TempDir;

// Texts RDKit keys, cannot read, reads but cannot key (a generic scaffold with a carbon of five
// bonds), and one of more atoms than the limit of the second run; OCC and CCO are one molecule.
const std::vector<std::string> kTexts{"OCC",
                                      "CCO",
                                      "c1ccccc1CC1CCNCC1",
                                      "CC(=O)[O-].[Na+]",
                                      "C1CC",
                                      "not a smiles",
                                      "F[Si-2](F)(F)(F)(F)F",
                                      "CCCCCCCCCCCC",
                                      "C[C@H](N)O",
                                      ""};

// Each text's key as the table gives it, or why it has none.
std::vector<std::string> KeysOf(const MoleculeKeyKind& kind, KeyCache* cache, std::size_t maxAtoms = 100) {
  // A new table for each call, so on a later call a key can come only from the cache or from
  // RDKit, not from the memory of an earlier table.
  MoleculeKeyTable table(kind, maxAtoms, cache);
  std::vector<std::uint32_t> numbers;
  for (const std::string& text : kTexts) numbers.push_back(table.Add(text));
  table.KeyNew();
  std::vector<std::string> keys;
  for (const std::uint32_t number : numbers) {
    // Key throws for a text without a key. The message becomes that text's result, so comparing
    // two runs also compares their reasons for failure, and the prefixes keep a key apart from a
    // message.
    try {
      keys.push_back("key " + table.Key(number));
    } catch (const UnreadableCompound& error) {
      keys.push_back(std::string("none: ") + error.what());
    }
  }
  return keys;
}

// The views point into `texts` and copy nothing, so the vector must outlive them and must not
// change while they are in use.
std::vector<std::string_view> Views(const std::vector<std::string>& texts) { return {texts.begin(), texts.end()}; }

// Runs SQL on the file as another program would, to change it behind the cache's back.
void RunSql(const std::string& file, const std::string& sql) {
  sqlite3* database = nullptr;
  // A failed assertion returns from this helper alone, and the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  char* error = nullptr;
  // SQLite leaves `error` null on success, and a null char pointer must not be streamed, hence the
  // fallback to "". Freeing null afterwards does nothing.
  EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(database);
}

// A cache of `count` made-up keys, under a made-up toolkit (no RDKit needed), closed.
void FillCache(const std::string& file, std::size_t count, const std::string& toolkit = "RDKit test") {
  std::vector<std::string> texts;
  std::vector<MoleculeKey> keys;
  for (std::size_t i = 0; i < count; ++i) {
    texts.push_back("C" + std::to_string(i) + std::string(40, 'C'));
    keys.emplace_back("key of " + texts.back());
  }
  KeyCache cache(LocalPrivateFiles(), file, toolkit);
  std::vector<MoleculeKey> found(count);
  std::vector<bool> isFound;
  const auto views = Views(texts);
  cache.Find(views, CompoundIdentity::Smiles, found, isFound);
  cache.Keep(views, CompoundIdentity::Smiles, keys, isFound);
}

TEST(KeyCacheTest, NeverChangesAKeyWhateverTheIdentity) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  using enum CompoundIdentity;
  const std::vector<MoleculeKeyKind> kinds{
      Smiles, Standard, Scaffold, GenericScaffold, MorganFingerprint{2, 1024}, MorganFingerprint{3, 2048}};
  for (const MoleculeKeyKind& kind : kinds) {
    const TempDir dir;
    KeyCache cache(LocalPrivateFiles(), dir / "keys.sqlite");
    const std::vector<std::string> plain = KeysOf(kind, nullptr);
    EXPECT_EQ(KeysOf(kind, &cache), plain) << "first run";
    EXPECT_EQ(KeysOf(kind, &cache), plain) << "second run";
    // The limit is the run's: a molecule kept under a higher one is refused under a lower one.
    EXPECT_EQ(KeysOf(kind, &cache, 5), KeysOf(kind, nullptr, 5));
  }
}

TEST(KeyCacheTest, TakesKeptKeysWithoutAskingAgain) {
  // Keys kept under the toolkit of this build are taken as they are: a made-up key shows that
  // they come from the cache, not from RDKit.
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const TempDir dir;
  const std::string file = dir / "keys.sqlite";
  FillCache(file, 3, MoleculeToolkit());
  KeyCache cache(LocalPrivateFiles(), file);
  MoleculeKeyTable table(CompoundIdentity::Smiles, 100, &cache);
  const std::string text = "C0" + std::string(40, 'C');
  const std::uint32_t number = table.Add(text);
  table.KeyNew();
  EXPECT_EQ(table.Key(number), "key of " + text);
}

TEST(KeyCacheTest, KeysOfAnotherToolkitAreMadeAgain) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const TempDir dir;
  const std::string file = dir / "keys.sqlite";
  {
    // Wrong keys kept by "another RDKit": sealed as they should be, so only their toolkit tells.
    KeyCache other(LocalPrivateFiles(), file, "RDKit 1999.01.1");
    const auto views = Views(kTexts);
    std::vector<MoleculeKey> keys(kTexts.size(), std::string("wrong"));
    std::vector<bool> found;
    std::vector<MoleculeKey> none(kTexts.size());
    other.Find(views, CompoundIdentity::Smiles, none, found);
    other.Keep(views, CompoundIdentity::Smiles, keys, found);
  }
  KeyCache cache(LocalPrivateFiles(), file);
  EXPECT_EQ(KeysOf(CompoundIdentity::Smiles, &cache), KeysOf(CompoundIdentity::Smiles, nullptr));
  // Nor are the keys of one identity taken for another's.
  EXPECT_EQ(KeysOf(CompoundIdentity::Scaffold, &cache), KeysOf(CompoundIdentity::Scaffold, nullptr));
}

// `damage` gets the path of a closed cache of 2000 keys, and `said` is a part of the error message
// that must follow.
struct DamageCase {
  const char* what;
  std::function<void(const std::string& file)> damage;
  const char* said;
};

TEST(KeyCacheTest, RefusesAFileThatIsNotAnIntactKeyCache) {
  const std::vector<DamageCase> cases{
      {"a text file", [](const std::string& file) { test::WriteFile(file, "+1 CCO\n*2 OCC\n"); },
       "not an SQLite database"},
      {"another program's database",
       [](const std::string& file) {
         test::WriteFile(file, "");
         RunSql(file, "CREATE TABLE t(x); INSERT INTO t VALUES (1)");
       },
       "another program"},
      {"a changed key", [](const std::string& file) { RunSql(file, "UPDATE keys SET key = X'41'"); },
       "does not match its checksum"},
      {"an entry moved to another compound",  // C5's key given as C7's
       [](const std::string& file) {
         RunSql(file,
                "DELETE FROM keys WHERE length(compound) = 42 AND CAST(compound AS TEXT) LIKE 'C7C%';"
                "UPDATE keys SET compound = CAST('C7' || substr(CAST(compound AS TEXT), 3) AS BLOB) "
                "WHERE length(compound) = 42 AND CAST(compound AS TEXT) LIKE 'C5C%'");
       },
       "does not match its checksum"},
      {"another toolkit's keys relabelled as this one's",
       [](const std::string& file) {
         FillCache(file, 10, "RDKit other");
         RunSql(file,
                "DELETE FROM makers WHERE toolkit = 'RDKit test; keys 1';"
                "UPDATE makers SET toolkit = 'RDKit test; keys 1'");
       },
       "does not match its checksum"},
      {"a changed table", [](const std::string& file) { RunSql(file, "ALTER TABLE keys ADD COLUMN more"); },
       "its tables are not ours"},
      {"another version's tables", [](const std::string& file) { RunSql(file, "PRAGMA user_version = 7"); },
       "another version of this program"},
      {"a truncated file",
       [](const std::string& file) {
         struct stat status {};
         ASSERT_EQ(::stat(file.c_str(), &status), 0);
         ASSERT_EQ(::truncate(file.c_str(), status.st_size / 2), 0);
       },
       "(database disk image is malformed)"},
      {"a named pipe in its place, which no one writes",  // looked at without waiting for a writer
       [](const std::string& file) {
         ASSERT_EQ(::unlink(file.c_str()), 0);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       },
       "not a regular file"},
  };
  for (const DamageCase& c : cases) {
    const TempDir dir;
    const std::string file = dir / "keys.sqlite";
    FillCache(file, 2000);
    c.damage(file);
    try {
      KeyCache cache(LocalPrivateFiles(), file, "RDKit test");
      std::vector<std::string> texts;
      for (int i = 0; i < 2000; ++i) texts.push_back("C" + std::to_string(i) + std::string(40, 'C'));
      std::vector<MoleculeKey> keys(texts.size());
      std::vector<bool> found;
      cache.Find(Views(texts), CompoundIdentity::Smiles, keys, found);
      ADD_FAILURE() << c.what << " was taken for a key cache";
    } catch (const KeyCacheError& error) {
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << c.what << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find("give another key cache file"), std::string::npos) << error.what();
      EXPECT_EQ(error.File(), file);
    }
  }
}

TEST(KeyCacheTest, MakesANewFileForItsOwnerOnly) {
  const TempDir dir;
  const mode_t before = ::umask(0);  // even when the process would let everyone read what it makes
  { const KeyCache cache(LocalPrivateFiles(), dir / "keys.sqlite", "RDKit test"); }
  ::umask(before);
  struct stat status {};
  ASSERT_EQ(::stat((dir / "keys.sqlite").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(KeyCacheTest, RefusesACacheOthersMayReadOrWrite) {
  for (const bool empty : {false, true}) {  // an empty file the user made would become a cache
    for (const mode_t mode : {0640, 0604, 0620, 0602}) {
      const TempDir dir;
      const std::string file = dir / "keys.sqlite";
      if (empty) {
        test::WriteFile(file, "");
      } else {
        FillCache(file, 1);
      }
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
      try {
        const KeyCache cache(LocalPrivateFiles(), file, "RDKit test");
        ADD_FAILURE() << "mode " << std::oct << mode << " was taken, empty " << empty;
      } catch (const KeyCacheError& error) {
        EXPECT_NE(std::string(error.what()).find("chmod 600"), std::string::npos) << error.what();
      }
      EXPECT_EQ(test::ReadFile(file).empty(), empty);
    }
  }
}

// Another user, for the files and folders a test gives away: nobody.
constexpr uid_t kOtherUser = 65534;

// Gives `path` (not a link's target) to another user; false when this process may not (it is not root).
bool GiveAway(const std::string& path) { return ::lchown(path.c_str(), kOtherUser, kOtherUser) == 0; }

// What is beside or around a cache someone else could have changed, and whether it is refused.
struct TrustCase {
  const char* what;
  mode_t folderMode;   // of the cache's folder
  bool foreignFolder;  // the folder given to another user
  const char* beside;  // a file put beside the cache ("" none), owned by its user, mode 0600
  // Done to that file (or, beside none, the cache): false when this process may not (gives a file
  // away and is not root).
  std::function<bool(const std::string& path)> change;
  const char* refusedFile;  // the file the refusal names, by what ends its name; nullptr when taken
  const char* said;
};

TEST(KeyCacheTest, RefusesACacheOthersCouldChangeThroughItsFolderOrTheFilesBesideIt) {
  const auto nothing = [](const std::string&) { return true; };
  const std::vector<TrustCase> cases{
      {"a private folder", 0700, false, "", nothing, nullptr, ""},
      {"a sticky folder everyone may write, the cache and its files the user's", 01777, false, "-wal", nothing, nullptr,
       ""},
      {"a folder of the group", 0770, false, "", nothing, "keys.sqlite",
       "others than its owner may write the folder of this key cache"},
      {"a folder everyone may write, not sticky", 0777, false, "", nothing, "keys.sqlite",
       "others than its owner may write the folder of this key cache"},
      {"a folder of another user", 0755, true, "", nothing, "keys.sqlite",
       "another user owns the folder of this key cache"},
      {"the cache another user's", 0700, false, "", GiveAway, "keys.sqlite", "another user owns this key cache"},
      {"a log another user put in a sticky folder", 01777, false, "-wal", GiveAway, "keys.sqlite-wal",
       "another user owns this file, which SQLite would read into the key cache"},
      {"shared memory of another user", 0700, false, "-shm", GiveAway, "keys.sqlite-shm",
       "another user owns this file"},
      {"a journal the group may write", 0700, false, "-journal",
       [](const std::string& path) { return ::chmod(path.c_str(), 0620) == 0; }, "keys.sqlite-journal",
       "others than its owner may read or write this file"},
      {"a log that is a link", 0700, false, "-wal",
       [](const std::string& path) { return ::unlink(path.c_str()) == 0 && ::symlink("/dev/null", path.c_str()) == 0; },
       "keys.sqlite-wal", "this is not a regular file"},
  };
  for (const TrustCase& c : cases) {
    const TempDir dir;
    const std::string folder = dir / "cache";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string file = folder + "/keys.sqlite";
    FillCache(file, 1);
    const std::string changed = file + c.beside;
    if (*c.beside != 0) test::WriteFile(changed, "");  // an empty log: SQLite starts it again
    ASSERT_EQ(::chmod(changed.c_str(), 0600), 0);
    if (!c.change(changed) || (c.foreignFolder && !GiveAway(folder))) {
      std::cout << "skipped \"" << c.what << "\": only root may give a file to another user\n";
      continue;
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    try {
      KeyCache cache(LocalPrivateFiles(), file, "RDKit test");
      std::vector<std::string> texts{"C0" + std::string(40, 'C')};
      std::vector<MoleculeKey> keys(texts.size());
      std::vector<bool> found;
      cache.Find(Views(texts), CompoundIdentity::Smiles, keys, found);
      EXPECT_EQ(c.refusedFile, nullptr) << c.what << " was taken";
      EXPECT_EQ(found, std::vector<bool>{true}) << c.what;
    } catch (const KeyCacheError& error) {
      ASSERT_NE(c.refusedFile, nullptr) << c.what << " was refused: " << error.what();
      EXPECT_EQ(error.File(), folder + "/" + c.refusedFile) << c.what;
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << c.what << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find("give another key cache file"), std::string::npos) << error.what();
    }
  }
}

TEST(KeyCacheTest, ProcessesWritingAtOnceBothKeepTheirKeys) {
  const TempDir dir;
  const std::string file = dir / "keys.sqlite";
  { const KeyCache made(LocalPrivateFiles(), file, "RDKit test"); }
  constexpr int kWriters = 4;
  constexpr int kEach = 3000;
  const auto textOf = [](int writer, int i) { return std::to_string(writer) + "C" + std::to_string(i); };
  std::vector<std::thread> writers;
  std::vector<std::string> failures(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      try {
        KeyCache cache(LocalPrivateFiles(), file, "RDKit test");  // a connection of its own, as another process has
        for (int batch = 0; batch < 10; ++batch) {
          std::vector<std::string> texts;
          std::vector<MoleculeKey> keys;
          for (int i = batch * kEach / 10; i < (batch + 1) * kEach / 10; ++i) {
            texts.push_back(textOf(writer, i));
            keys.emplace_back("key " + texts.back());
          }
          std::vector<MoleculeKey> none(texts.size());
          std::vector<bool> found;
          cache.Find(Views(texts), CompoundIdentity::Smiles, none, found);
          cache.Keep(Views(texts), CompoundIdentity::Smiles, keys, found);
        }
      } catch (const std::exception& error) {
        failures[writer] = error.what();
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  KeyCache cache(LocalPrivateFiles(), file, "RDKit test");
  std::vector<std::string> texts;
  for (int writer = 0; writer < kWriters; ++writer)
    for (int i = 0; i < kEach; ++i) texts.push_back(textOf(writer, i));
  std::vector<MoleculeKey> keys(texts.size());
  std::vector<bool> found;
  cache.Find(Views(texts), CompoundIdentity::Smiles, keys, found);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(found[i]) << texts[i];
    EXPECT_EQ(std::get<std::string>(keys[i]), "key " + texts[i]);
  }
}

TEST(KeyCacheTest, TheLimitDropsTheEntriesUsedLeastLately) {
  const TempDir dir;
  const std::string file = dir / "keys.sqlite";
  constexpr int kCount = 4000;
  FillCache(file, kCount);
  // Entry i was last used at time i: the ones of high numbers are the newest.
  RunSql(file, "UPDATE keys SET used = CAST(substr(compound, 2, instr(compound, 'CC') - 2) AS INTEGER)");
  KeyCache cache(LocalPrivateFiles(), file, "RDKit test");
  const std::uint64_t full = cache.BytesUsed();
  cache.Bound(full / 2);
  EXPECT_LE(cache.BytesUsed(), full / 2);
  std::vector<std::string> texts;
  for (int i = 0; i < kCount; ++i) texts.push_back("C" + std::to_string(i) + std::string(40, 'C'));
  std::vector<MoleculeKey> keys(texts.size());
  std::vector<bool> found;
  cache.Find(Views(texts), CompoundIdentity::Smiles, keys, found);
  const auto firstKept = std::find(found.begin(), found.end(), true) - found.begin();
  EXPECT_GT(firstKept, 0) << "nothing was dropped";
  EXPECT_TRUE(std::all_of(found.begin() + firstKept, found.end(), [](bool kept) { return kept; }))
      << "an entry newer than a kept one was dropped";
  EXPECT_GT(kCount - firstKept, kCount / 4) << "far more was dropped than the limit asks";
}

// Suffixes are single capital letters and count in powers of 1024, so 500K is 512000. The last
// case has a number that fits 64 bits by itself but overflows once multiplied by 2^40, and must
// give no size instead of a wrapped one.
TEST(KeyCacheTest, ParsesSizes) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases{
      {"1048576", 1048576},
      {"500K", 500 * 1024},
      {"500M", 500ULL << 20},
      {"2G", 2ULL << 30},
      {"1T", 1ULL << 40},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"M", std::nullopt},
      {"5MB", std::nullopt},
      {"5k", std::nullopt},
      {"-5M", std::nullopt},
      {"1.5G", std::nullopt},
      {"99999999999999999T", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(ParseCacheLimit(text), size) << text;
}

}  // namespace
}  // namespace identity
