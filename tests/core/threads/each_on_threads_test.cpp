#include "core/threads/each_on_threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace identity {
namespace {

TEST(EachOnThreadsTest, CallsEachOnceAndRethrowsTheFirstFailureByPlaceNotByTime) {
  std::vector<std::atomic<int>> calls(6);
  try {
    EachOnThreads(calls.size(), [&](std::size_t i) {
      ++calls[i];
      // The first to fail in time is item 3; item 1 fails later, and is the one a caller must meet.
      if (i == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        throw std::runtime_error("item 1");
      }
      if (i == 3) throw std::runtime_error("item 3");
    });
    FAIL() << "nothing was rethrown";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "item 1");
  }
  for (const std::atomic<int>& count : calls) EXPECT_EQ(count, 1);
}

#if defined(__linux__)
// Under `taskset -c 0` (or a container's CPU set) a process gets one worker, not one per core of the machine.
TEST(EachOnThreadsTest, StartsNoMoreWorkersThanTheCoresItMayUse) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const std::size_t workers = WorkersFor(100);
  ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(workers, 1U);
  EXPECT_EQ(WorkersFor(100), std::min<std::size_t>(100, static_cast<std::size_t>(CPU_COUNT(&allowed))));
}
#endif

}  // namespace
}  // namespace identity
