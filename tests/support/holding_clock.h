#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "cli/progress/progress_clock.h"

namespace identity::test {

// A progress clock that lets the first `passing` waits of the line pass at once and holds the
// next until the line stops. A test waits until the line is held, and then knows exactly what it
// has drawn, however slow the machine. `whilePassing`, when given, runs in each wait that passes,
// as the work would go on meanwhile.
class HoldingClock : public ProgressClock {
 public:
  explicit HoldingClock(int passing, std::function<void()> whilePassing = {})
      : passing_(passing), whilePassing_(std::move(whilePassing)) {}

  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, std::chrono::milliseconds duration,
               const std::function<bool()>& stopped) override {
    waits_.push_back(duration);
    if (static_cast<int>(waits_.size()) <= passing_) {
      if (whilePassing_) whilePassing_();
      return stopped();
    }
    {
      const std::lock_guard guard(mutex_);
      held_ = true;
    }
    heldChanged_.notify_all();
    changed.wait(lock, stopped);
    return true;
  }

  void WaitUntilHeld() {
    std::unique_lock guard(mutex_);
    heldChanged_.wait(guard, [this] { return held_; });
  }

  // The waits the line asked for; read once the line is gone.
  const std::vector<std::chrono::milliseconds>& Waits() const { return waits_; }

 private:
  int passing_;
  std::function<void()> whilePassing_;
  std::vector<std::chrono::milliseconds> waits_;
  std::mutex mutex_;
  std::condition_variable heldChanged_;
  bool held_ = false;
};

}  // namespace identity::test
