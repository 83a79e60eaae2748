#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "cli/options/exit_codes.h"
#include "core/molecules/compound_identity.h"
#include "tests/support/cli_runner.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace identity {
namespace {

using test::CliResult;
using test::MemoryFiles;
using test::RunCli;
using test::TempDir;

// Split b writes a's molecules otherwise (OCC for CCO, a salt of acetic acid) and holds one that
// RDKit cannot read; the table holds one molecule twice with values that disagree.
MemoryFiles Splits() {
  MemoryFiles files;
  files.files = {
      {"a", "+1 CCO\n-2 c1ccccc1CC1CCNCC1\n#3 CC(=O)O\n*4 Cc1ccccc1\n.5 CCCl\n*6 CCCCCCCCO\n+7 c1ccncc1CC1CCOCC1\n"},
      {"b", "*1 OCC\n+2 C1CCNCC1Cc1ccccc1\n+3 CC(=O)[O-].[Na+]\n#4 c1ccccc1C\n*5 ClCC\n+6 OCCCCCCCC\n+7 C1CC\n"},
      {"t.csv",
       "smiles,split,pIC50\nCCO,train,5.0\nOCC,test,7.0\nCCN,train,6.0\nCC(=O)[O-].[Na+],valid,5\n"
       "CC(=O)O,train,6\n"}};
  return files;
}

CliResult RunWith(std::vector<std::string> args, const std::string& cache) {
  if (!cache.empty()) args.insert(args.begin(), "--cache=" + cache);
  return RunCli(args, Splits());
}

void ExpectSame(const CliResult& got, const CliResult& expected, const std::string& run) {
  EXPECT_EQ(got.exitCode, expected.exitCode) << run;
  EXPECT_EQ(got.out, expected.out) << run;
  EXPECT_EQ(got.err, expected.err) << run;
}

TEST(KeyCacheCliTest, TheCacheNeverChangesAnOutput) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::vector<std::vector<std::string>> calls{
      {"--match=compound", "--compound-identity=smiles", "--skip-unreadable", "--format=json", "a", "b"},
      {"--match=compound", "--compound-identity=standard", "--skip-unreadable", "--table", "a", "b"},
      {"--match=compound", "--compound-identity=scaffold", "--repeats=first", "--skip-unreadable", "a", "b"},
      {"--match=compound", "--compound-identity=generic-scaffold", "--repeats=drop", "--skip-unreadable",
       "--differences", "a", "b"},
      {"--match=compound", "--compound-identity=smiles", "a", "b"},  // ends at the unreadable compound
      {"--leakage", "--compound-identity=scaffold", "a", "b"},
      {"--check-compounds", "--compound-identity=standard", "a", "b"},
      {"--match=compound", "--compound-identity=smiles", "--skip-unreadable", "--pairwise", "a", "b", "a"},
      {"--similarity", "--skip-unreadable", "--top=3", "a", "b"},
      {"--similarity", "--skip-unreadable", "--fingerprint-radius=1", "--fingerprint-bits=512", "--format=csv",
       "--per-compound", "b"},
      {"--activities", "--activity-column=pIC50", "--duplicates", "--compound-identity=standard", "t.csv"},
      {"--match=compound", "--compound-identity=smiles", "--max-atoms=3", "--skip-unreadable", "a", "b"},
  };
  const TempDir dir;
  const std::string shared = dir / "all.sqlite";  // one cache for every call, as a user keeps one
  for (const std::vector<std::string>& call : calls) {
    std::string named;
    for (const std::string& arg : call) named += arg + " ";
    const TempDir own;
    const CliResult plain = RunWith(call, "");
    ExpectSame(RunWith(call, own / "keys.sqlite"), plain, named + "(first run)");
    ExpectSame(RunWith(call, own / "keys.sqlite"), plain, named + "(second run)");
    ExpectSame(RunWith(call, shared), plain, named + "(a cache of every call)");
  }
}

TEST(KeyCacheCliTest, ARefusedCacheEndsTheRunWithWhatToDo) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const TempDir dir;
  test::WriteFile(dir / "split.txt", "+1 CCO\n");
  ASSERT_EQ(::chmod((dir / "split.txt").c_str(), 0600), 0);
  const CliResult run = RunWith({"--leakage", "--compound-identity=smiles", "a"}, dir / "split.txt");
  EXPECT_EQ(run.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "identity-cli: " + (dir / "split.txt") +
                         ": this is not a key cache, or a damaged one (not an SQLite database): delete it if it was a "
                         "key cache, or give another --cache\n");
  EXPECT_EQ(test::ReadFile(dir / "split.txt"), "+1 CCO\n");
}

TEST(KeyCacheCliTest, AForeignLogBesideTheCacheIsRefusedNamed) {
  // Another user who may write in the cache's folder (a sticky one, as /tmp) puts a log there,
  // which SQLite would replay into the cache as it opens it.
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const TempDir dir;
  const std::string cache = dir / "keys.sqlite";
  const std::vector<std::string> call{"--leakage", "--compound-identity=smiles", "a", "b"};
  const CliResult plain = RunWith(call, cache);
  test::WriteFile(cache + "-wal", "a log of forged keys");
  if (::chown((cache + "-wal").c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root may give a file away";
  const CliResult run = RunWith(call, cache);
  EXPECT_EQ(run.exitCode, cli_exit::kInOutError);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "identity-cli: " + cache +
                         "-wal: another user owns this file, which SQLite would read into the key cache beside it: "
                         "remove it if you trust the cache, or give another --cache\n");
  ASSERT_EQ(::unlink((cache + "-wal").c_str()), 0);
  ExpectSame(RunWith(call, cache), plain, "the log removed");
}

TEST(KeyCacheCliTest, ACacheThatCannotBeWrittenServesWhatItHoldsAndRefusesToKeyMoreBeforeKeying) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const TempDir dir;
  const std::string folder = dir / "cache";
  const std::string cache = folder + "/keys.sqlite";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::vector<std::string> held{"--leakage", "--compound-identity=smiles", "a"};
  const CliResult plain = RunWith(held, cache);
  ASSERT_EQ(plain.exitCode, cli_exit::kSuccess) << plain.err;
  // Given, as root, to the user the child runs as; read-only to that user.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(cache.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod(cache.c_str(), 0400), 0);
  const auto runUnprivileged = [&](const std::vector<std::string>& call) {
    return test::TextFromChild(
        [&] {
          const CliResult run = RunWith(call, cache);
          return std::to_string(run.exitCode) + "\n" + run.out + run.err;
        },
        true);
  };
  EXPECT_EQ(runUnprivileged(held), std::to_string(plain.exitCode) + "\n" + plain.out + plain.err);
  EXPECT_EQ(runUnprivileged({"--leakage", "--compound-identity=smiles", "a", "b"}),
            std::to_string(cli_exit::kInOutError) + "\nidentity-cli: " + cache +
                ": this run has compounds this key cache does not hold, and the cache or its folder may not be "
                "written: make both writable (chmod u+w), or give another --cache\n");
}

// What SQLite may not write, where a cache of ours can be read, is said by name: its folder, where
// SQLite writes the journal, or the journal, which a run on a read-only cache leaves read-only.
TEST(KeyCacheCliTest, AJournalThatCannotBeWrittenIsNamed) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::vector<std::string> held{"--leakage", "--compound-identity=smiles", "a"};
  const auto readOnly = [](const std::string& name, mode_t mode) { ::chmod(name.c_str(), mode); };
  struct Case {
    std::string what;
    std::function<void(const std::string& folder, const std::string& cache)> make;  // after a first run
    std::string said;
  };
  const std::vector<Case> cases{
      {"its folder", [&](const std::string& folder, const std::string&) { readOnly(folder, 0500); },
       "the key cache's folder {folder} is read-only, and SQLite writes the cache's journal beside it "
       "(keys.sqlite-wal, -shm): make the folder writable, or give another --cache\n"},
      {"its journal",
       [&](const std::string&, const std::string& cache) {
         readOnly(cache, 0400);
         RunWith(held, cache);
         readOnly(cache, 0600);
       },
       "the key cache's journal {folder}/keys.sqlite-shm is read-only: make it writable (chmod 600), or give "
       "another --cache; the answer is complete, but the cache did not keep its new keys\n"},
  };
  for (const Case& c : cases) {
    const TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string folder = dir / "cache";
    const std::string cache = folder + "/keys.sqlite";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);  // to the user the child runs as
    }
    const std::string said = test::TextFromChild(
        [&] {
          RunWith(held, cache);
          c.make(folder, cache);
          return RunWith({"--leakage", "--compound-identity=standard", "a"}, cache).err;  // new keys
        },
        true);
    std::string expected = "identity-cli: " + cache + ": " + c.said;
    expected.replace(expected.find("{folder}"), 8, folder);
    EXPECT_EQ(said, expected) << c.what;
  }
}

TEST(KeyCacheCliTest, AnOutputMayNotBeTheCacheOrAFileBesideIt) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";  // nor a cache, which is refused first
  const TempDir dir;
  const std::string cache = dir / "keys.sqlite";
  test::WriteFile(dir / "made.sqlite", "");
  ASSERT_EQ(::link((dir / "made.sqlite").c_str(), (dir / "hard.sqlite").c_str()), 0);
  struct Case {
    std::string cache;
    std::vector<std::string> output;  // -o or --plot, and its file
    std::string overwritten;          // the cache's file the refusal names
  };
  const std::vector<Case> cases{
      {cache, {"-o", cache}, cache},  // not there yet: both would make it
      {cache, {"-o", dir.Path() + "/./keys.sqlite-wal"}, cache + "-wal"},
      {cache, {"--plot", cache + "-shm"}, cache + "-shm"},
      {cache, {"-o", cache + "-journal"}, cache + "-journal"},
      {dir / "made.sqlite", {"-o", dir / "hard.sqlite"}, dir / "made.sqlite"},  // the same file by another name
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--cache=" + c.cache, "--activities", "--activity-column=pIC50", "--duplicates",
                                  "--compound-identity=standard"};
    args.insert(args.end(), c.output.begin(), c.output.end());
    args.push_back("t.csv");
    const CliResult run = RunCli(args, Splits());
    EXPECT_EQ(run.exitCode, cli_exit::kWrongCall) << c.output[1];
    EXPECT_EQ(run.err, "identity-cli: " + c.output[0] + " " + c.output[1] +
                           ": the output would overwrite the key cache or a file SQLite keeps beside it (" +
                           c.overwritten + ")\nTry 'identity-cli --help' for more information.\n");
  }
  EXPECT_EQ(test::ListFolder(dir.Path()), "hard.sqlite\nmade.sqlite\n") << "a file was made or removed";
  // Other files beside it are outputs like any other.
  const CliResult beside =
      RunCli({"--cache=" + cache, "--check-compounds", "--compound-identity=smiles", "-o", cache + "-old", "a", "b"},
             Splits());
  EXPECT_NE(beside.exitCode, cli_exit::kWrongCall) << beside.err;
}

TEST(KeyCacheCliTest, WrongCalls) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--cache=k", "a", "b"}, "--cache applies to a molecular --compound-identity and to --similarity"},
      {{"--cache=k", "--leakage", "a"}, "--cache applies to a molecular --compound-identity and to --similarity"},
      {{"--cache-limit=1G", "--leakage", "--compound-identity=smiles", "a"}, "--cache-limit applies to --cache"},
      {{"--cache=k", "--cache-limit=1GB", "--leakage", "--compound-identity=smiles", "a"},
       "--cache-limit takes a size in bytes, at least 1, with K, M, G or T for KiB, MiB, GiB or TiB (500M)"},
      {{"--cache", "", "--leakage", "--compound-identity=smiles", "a"}, "a file name is empty"},
  };
  for (const auto& [args, said] : cases) {
    const CliResult run = RunCli(args, Splits());
    EXPECT_EQ(run.exitCode, cli_exit::kWrongCall) << said;
    EXPECT_EQ(run.err, "identity-cli: " + said + "\nTry 'identity-cli --help' for more information.\n");
  }
}

}  // namespace
}  // namespace identity
