/*
 * Waits on the condition variable with a timeout and a predicate, so a stop cuts the wait short
 * but a spurious wake-up does not.
 */
#include "cli/progress/progress_clock.h"

namespace identity {

namespace {

class SteadyClock : public ProgressClock {
 public:
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, std::chrono::milliseconds duration,
               const std::function<bool()>& stopped) override {
    return changed.wait_for(lock, duration, stopped);
  }
};

}  // namespace

ProgressClock& MachineClock() {
  // Made on the first call, which the language makes thread-safe, and shared by all callers.
  static SteadyClock clock;
  return clock;
}

}  // namespace identity
