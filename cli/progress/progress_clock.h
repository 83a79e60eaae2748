#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace identity {

// How the progress line waits between its updates: the machine's clock, or a test's that moves
// only when the test lets it.
class ProgressClock {
 public:
  virtual ~ProgressClock() = default;
  // Waits, with `lock` held on entry and on return, until `duration` has passed or `stopped()`
  // holds (told by `changed`); returns stopped().
  virtual bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                       std::chrono::milliseconds duration, const std::function<bool()>& stopped) = 0;
};

// The machine's steady clock.
ProgressClock& MachineClock();

}  // namespace identity
