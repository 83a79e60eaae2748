#include "core/threads/thread_limit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace identity {
namespace {

struct LimitCase {
  std::string value;
  std::optional<unsigned> limit;  // none with `refused`: no cap
  bool refused = false;
};

// A count from 1 up caps the threads and an empty value caps nothing; what is no count, or none
// from 1, is refused with the variable's name and what to give.
class ThreadLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ThreadLimitTest, ACountFromOneCapsAndAnythingElseIsRefused) {
  const LimitCase& row = GetParam();
  if (!row.refused) {
    EXPECT_EQ(ThreadLimitOf(row.value), row.limit);
    return;
  }
  try {
    ThreadLimitOf(row.value);
    FAIL() << "accepted " << row.value;
  } catch (const InvalidThreadLimit& error) {
    EXPECT_EQ(std::string(error.what()), "IDENTITY_THREADS=" + row.value +
                                             " is no count of threads: give one from 1 up, or leave it unset for "
                                             "one per core");
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ThreadLimitTest,
                         ::testing::Values(LimitCase{"", std::nullopt}, LimitCase{"1", 1U}, LimitCase{"12", 12U},
                                           LimitCase{"0", std::nullopt, true}, LimitCase{"-1", std::nullopt, true},
                                           LimitCase{"2x", std::nullopt, true}, LimitCase{" 2", std::nullopt, true},
                                           LimitCase{"four", std::nullopt, true},
                                           LimitCase{"99999999999", std::nullopt, true}));

}  // namespace
}  // namespace identity
