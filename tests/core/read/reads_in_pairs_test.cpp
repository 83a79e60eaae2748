#include "core/read/reads_in_pairs.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/unprivileged.h"

namespace identity {
namespace {

// Reads that give "r<i>", or fail with "f<i>" for the indices listed, and note their threads.
struct Reads {
  std::vector<std::size_t> failing;
  std::vector<std::thread::id> threads = std::vector<std::thread::id>(5);

  std::string operator()(std::size_t i) {
    threads[i] = std::this_thread::get_id();
    for (const std::size_t f : failing)
      if (f == i) throw std::runtime_error("f" + std::to_string(i));
    return "r" + std::to_string(i);
  }
};

// Takes results 0.. in order until one fails: "r0 r1 ... f<i>".
std::string TakeAll(Reads& reads) {
  ReadsInPairs<std::string> pairs(5, [&](std::size_t i) { return reads(i); });
  std::string taken;
  try {
    for (std::size_t i = 0; i < 5; ++i) taken += pairs.Take(i) + " ";
  } catch (const std::runtime_error& failure) {
    taken += failure.what();
  }
  return taken;
}

TEST(ReadsInPairsTest, ResultsAndFailuresComeInOrderWithEveryOtherReadOnAThread) {
  struct Case {
    std::vector<std::size_t> failing;
    std::string taken;
  };
  const std::vector<Case> cases{
      {{}, "r0 r1 r2 r3 r4 "},
      {{0, 1}, "f0"},  // the first failure wins though its pair failed too
      {{1}, "r0 f1"},
      {{3, 4}, "r0 r1 r2 f3"},
  };
  for (const Case& c : cases) {
    Reads reads{c.failing};
    EXPECT_EQ(TakeAll(reads), c.taken);
    EXPECT_EQ(reads.threads[0], std::this_thread::get_id());
    EXPECT_NE(reads.threads[1], std::this_thread::get_id());
  }
}

// A limit on processes leaves no thread to start: the caller reads each itself.
TEST(ReadsInPairsTest, WithoutAThreadTheCallerReadsEach) {
  const std::string seen = test::TextFromChild(
      [] {
        if (!test::ForbidNewThreads()) return std::string("no limit on threads");
        Reads reads{{3}};
        std::string taken = TakeAll(reads);
        for (std::size_t i = 0; i < 4; ++i)
          if (reads.threads[i] != std::this_thread::get_id()) taken += " read " + std::to_string(i) + " elsewhere";
        return taken;
      },
      true);
  EXPECT_EQ(seen, "r0 r1 r2 f3");
}

}  // namespace
}  // namespace identity
