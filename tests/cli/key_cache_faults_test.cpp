#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/options/exit_codes.h"
#include "core/files/posix/local_private_files.h"
#include "core/molecules/compound_identity.h"
#include "tests/support/cache_file_faults.h"
#include "tests/support/cli_runner.h"
#include "tests/support/temp_dir.h"

// As SQLite's own harness does, a disk that fails once, at each step of the key cache's file work
// in turn: the run that meets the failure says so as a run says a file's failure, or gives the answer
// it gives without a cache; and the next run with the same cache file gives that answer.

namespace identity {
namespace {

using test::CacheFileFaults;
using test::CacheFileStep;
using test::CliResult;
using test::TempDir;

// OCC and CCO are one molecule, in both sets.
test::MemoryFiles Splits() {
  test::MemoryFiles files;
  files.files = {{"a", "+1 CCO\n-2 c1ccccc1CC1CCNCC1\n*3 CC(=O)O\n"}, {"b", "*1 OCC\n+2 C1CCNCC1Cc1ccccc1\n+3 CCN\n"}};
  return files;
}

const std::vector<std::string> kCall{"--leakage", "--compound-identity=smiles", "a", "b"};

CliResult RunWith(std::vector<std::string> args, const std::string& cache, const CacheFileFaults& files) {
  args.insert(args.begin(), "--cache=" + cache);
  return RunCli(args, Splits(), "", files);
}

// What the cache file holds when the run starts, and the run.
struct Start {
  const char* what;
  std::function<void(const std::string& cache, const CacheFileFaults& files)> make;
  std::vector<std::string> call;
};

const std::vector<Start> kStarts{
    {"no cache file yet", [](const std::string&, const CacheFileFaults&) {}, kCall},
    {"a cache of another identity's keys",
     [](const std::string& cache, const CacheFileFaults& files) {
       RunWith({"--leakage", "--compound-identity=scaffold", "a", "b"}, cache, files);
     },
     kCall},
    {"a cache of this run's keys, over its limit",  // trimmed and written again compactly
     [](const std::string& cache, const CacheFileFaults& files) { RunWith(kCall, cache, files); },
     {"--cache-limit=1", "--leakage", "--compound-identity=smiles", "a", "b"}},
};

class KeyCacheFaultsTest : public testing::TestWithParam<CacheFileStep> {};

TEST_P(KeyCacheFaultsTest, AFailedStepLeavesTheCacheUsable) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const CliResult plain = RunCli(kCall, Splits());
  ASSERT_NE(plain.exitCode, cli_exit::kInOutError) << plain.err;
  CacheFileFaults faults(LocalPrivateFiles());
  int failed = 0;
  for (const Start& start : kStarts) {
    for (int nth = 1;; ++nth) {
      const TempDir dir;
      const std::string cache = dir / "keys.sqlite";
      faults.FailAt(GetParam(), 0);
      start.make(cache, faults);
      faults.FailAt(GetParam(), nth);
      const CliResult hit = RunWith(start.call, cache, faults);
      if (!faults.Failed()) break;  // each step of the kind has failed once
      ++failed;
      const std::string at = std::string(start.what) + ", " + std::string(CacheFileStepName(GetParam())) + " " +
                             std::to_string(nth) + " failing";
      const std::string said = "identity-cli: " + cache + ": the key cache cannot be ";
      if (hit.exitCode == plain.exitCode) {
        EXPECT_EQ(hit.out, plain.out) << at;
        // The keys are right whether the cache kept them or not, and the output is written before
        // the cache is trimmed: a failure of either is said, and the answer stands.
        std::string err = hit.err;
        if (const auto warning = err.find(said); warning != std::string::npos) {
          const auto end = err.find('\n', warning);
          const std::string line = err.substr(warning, end - warning);
          EXPECT_TRUE(line.ends_with("; the answer is complete, but the cache was not trimmed to --cache-limit") ||
                      line.ends_with("; the answer is complete, but the cache did not keep its new keys"))
              << at << ": " << hit.err;
          err.erase(warning, end + 1 - warning);
        }
        EXPECT_EQ(err, plain.err) << at;
      } else {
        // Once the cache is made, what fails to be written is only keys the run has in hand.
        EXPECT_TRUE(std::string_view(start.what) == "no cache file yet" || GetParam() != CacheFileStep::Write)
            << at << " lost the answer: " << hit.err;
        EXPECT_EQ(hit.exitCode, cli_exit::kInOutError) << at;
        EXPECT_EQ(hit.out, "") << at;
        EXPECT_TRUE(hit.err.starts_with(said)) << at << ": " << hit.err;
      }
      faults.FailAt(GetParam(), 0);
      const CliResult next = RunWith(kCall, cache, faults);
      EXPECT_EQ(next.exitCode, plain.exitCode) << at << ", the next run: " << next.err;
      EXPECT_EQ(next.out, plain.out) << at << ", the next run";
      EXPECT_EQ(next.err, plain.err) << at << ", the next run";
    }
  }
  EXPECT_GT(failed, 0) << "no run took this step";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KeyCacheFaultsTest, testing::ValuesIn(test::kCacheFileSteps),
                         [](const testing::TestParamInfo<CacheFileStep>& step) {
                           std::string name(test::CacheFileStepName(step.param));
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace identity
