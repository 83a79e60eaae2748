#include "core/threads/each_on_threads.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace identity
