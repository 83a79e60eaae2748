// identity-cli keying molecules on every core under a limit on its memory: whichever thread runs out,
// the run ends with "Out of memory." and exit status 1 and leaves its output as it was, or gives the
// answer of a run without the limit; never a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "tests/support/temp_dir.h"

// A sanitizer reserves terabytes of address space for itself, so no limit on it leaves the program
// room to run.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define IDENTITY_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define IDENTITY_TEST_SANITIZED 1
#endif
#endif

namespace identity {
namespace {

using test::TempDir;

struct Ending {
  bool exited = false;
  int status = 0;  // the exit status, or the signal
};

// Just above where it runs out, with few cores, glibc's allocator finds no room for a thread's
// arena and maps and unmaps for every allocation: a run of half a second takes a minute in the
// kernel and tells nothing of how running out ends. A run under a limit is stopped past this.
constexpr unsigned kThrashSeconds = 5;

// identity-cli's leakage of the split `dir/compounds.csv` by SMILES into `dir/leakage.txt`, its
// standard error into `dir/stderr.txt`, with at most `limitBytes` of address space (none when 0).
Ending RunLeakage(const TempDir& dir, rlim_t limitBytes) {
  const std::string program = IDENTITY_CLI_PATH;
  const std::vector<std::string> args{program, "--leakage",        "--compound-identity=smiles", dir / "compounds.csv",
                                      "-o",    dir / "leakage.txt"};
  const std::string errors = dir / "stderr.txt";
  const pid_t child = fork();
  if (child == 0) {
    const int error = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (error < 0 || dup2(error, STDERR_FILENO) < 0) _exit(127);
    if (limitBytes != 0) {
      const rlimit limit{limitBytes, limitBytes};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
      alarm(kThrashSeconds);  // kept across exec
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  Ending ending;
  if (waitpid(child, &status, 0) != child) return ending;
  ending.exited = WIFEXITED(status);
  ending.status = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return ending;
}

// Limits in megabytes, from one where runs have enough down to the first at which some run out
// while keying, and one step below it: where that is depends on how many cores key at once (about
// 200 MB on 15 cores, 120 MB on 2). Never below the floor: closer to the least the program needs
// with RDKit loaded, about 110 MB, RDKit may meet a failed allocation in its canonical ranking,
// where it asserts instead of throwing, an abort no caller can turn into a message.
constexpr rlim_t kHighestLimitMb = 300;
constexpr rlim_t kLimitStepMb = 20;
constexpr rlim_t kLowestLimitMb = 110;
constexpr int kRunsEach = 3;

TEST(KeyingMemoryLimitTest, RunningOutIsAMessageOnEveryThread) {
#ifdef IDENTITY_TEST_SANITIZED
  GTEST_SKIP() << "a sanitizer's own address space is beyond any limit; scripts/test-memory-limit runs this test";
#endif
  TempDir dir;
  // Thousands of distinct compounds, so that every core has molecules to key when memory runs out.
  std::string compounds = "smiles,split\n";
  for (int i = 0; i < 4000; ++i)
    compounds += std::string(1 + i % 30, 'C') + "c1ccccc1" + std::string(i / 30 % 5, 'O') + std::string(i / 150, 'N') +
                 (i % 2 == 0 ? ",train\n" : ",test\n");
  test::WriteFile(dir / "compounds.csv", compounds);
  const Ending free = RunLeakage(dir, 0);
  ASSERT_TRUE(free.exited && free.status == 0) << test::ReadFile(dir / "stderr.txt");
  const std::string answer = test::ReadFile(dir / "leakage.txt");
  const std::string said = test::ReadFile(dir / "stderr.txt");

  int outOfMemory = 0;
  for (rlim_t limitMb = kHighestLimitMb; limitMb >= kLowestLimitMb; limitMb -= kLimitStepMb) {
    const bool belowTheFirstOut = outOfMemory > 0;
    for (int run = 0; run < kRunsEach; ++run) {
      test::WriteFile(dir / "leakage.txt", "as it was");
      const auto before = test::FolderContents(dir.Path());
      const Ending ending = RunLeakage(dir, limitMb << 20);
      const std::string seen = test::ReadFile(dir / "stderr.txt");
      if (!ending.exited && ending.status == SIGALRM) break;  // thrashing: the next limit down
      // RDKit's own assertion after a failed malloc in its canonical ranking, which no caller can
      // turn into a message (docs/development.md): said, and not taken for ours.
      if (!ending.exited && ending.status == SIGABRT && seen.find("hanoiSort") != std::string::npos) {
        std::printf("RDKit asserted at %lu MB: %s", static_cast<unsigned long>(limitMb), seen.c_str());
        continue;
      }
      ASSERT_TRUE(ending.exited) << "signal " << ending.status << " at " << limitMb << " MB: " << seen;
      if (ending.status == 0) {
        EXPECT_EQ(test::ReadFile(dir / "leakage.txt"), answer) << limitMb << " MB";
        EXPECT_EQ(seen, said) << limitMb << " MB";
        continue;
      }
      ++outOfMemory;
      EXPECT_EQ(ending.status, 1) << limitMb << " MB: " << seen;
      EXPECT_TRUE(seen.ends_with("identity-cli: Out of memory.\n")) << limitMb << " MB: " << seen;
      auto after = test::FolderContents(dir.Path());
      after.erase("stderr.txt");
      auto expected = before;
      expected.erase("stderr.txt");
      EXPECT_EQ(after, expected) << limitMb << " MB";
    }
    if (belowTheFirstOut) break;
  }
  EXPECT_GT(outOfMemory, 0) << "no limit down to " << kLowestLimitMb << " MB was low enough to run out";
}

// The address space this process holds, in bytes.
rlim_t AddressSpace() {
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) std::abort();
  std::fclose(statm);
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// RDKit's one-time set-up runs under pthread_once, and an exception thrown there is unwound by a
// library that glibc opens when first needed, which it cannot once memory is gone: once the RDKit
// module is loaded, a std::bad_alloc through pthread_once on a thread with no memory left is caught.
TEST(KeyingMemoryLimitTest, AFailureInOneTimeSetUpUnwindsWithNoMemoryLeft) {
#ifdef IDENTITY_TEST_SANITIZED
  GTEST_SKIP() << "a sanitizer's own address space is beyond any limit; scripts/test-memory-limit runs this test";
#endif
  const pid_t child = fork();
  if (child == 0) {
    MoleculesAvailable();
    std::thread starved([] {
      const rlimit limit{AddressSpace() + (16 << 20), RLIM_INFINITY};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
      std::vector<void*> hoard;
      hoard.reserve(1 << 20);
      for (std::size_t size = 1 << 20; size >= 16; size /= 2)
        while (hoard.size() < hoard.capacity())
          if (void* memory = std::malloc(size))
            hoard.push_back(memory);
          else
            break;
      static std::once_flag once;
      try {
        std::call_once(once, [] { throw std::bad_alloc(); });
      } catch (const std::bad_alloc&) {
        _exit(0);
      }
      _exit(2);
    });
    starved.join();
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                              : "exit " + std::to_string(WEXITSTATUS(status)));
}

}  // namespace
}  // namespace identity
