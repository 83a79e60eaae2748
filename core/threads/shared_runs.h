#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "core/threads/usable_cores.h"

namespace identity {

// Items shared among worker threads in runs: each worker takes the next run in turn, so that the
// workers end together, until every run is taken or one worker failed; the first failure is kept
// for the caller.
class SharedRuns {
 public:
  SharedRuns(std::size_t items, std::size_t run) : items_(items), run_(run) {}

  std::size_t Runs() const { return (items_ + run_ - 1) / run_; }

  // The next run not taken, [begin, end); false once every run is taken or a worker failed.
  bool Take(std::size_t& begin, std::size_t& end) {
    if (Failed()) return false;
    begin = next_.fetch_add(run_, std::memory_order_relaxed);
    if (begin >= items_) return false;
    end = std::min(begin + run_, items_);
    return true;
  }

  // Whether a worker failed: a worker that watches it between items stops sooner than at its next run.
  bool Failed() const { return failed_.load(std::memory_order_relaxed); }

  // Keeps the first failure (call it with std::current_exception()) and ends every worker's share.
  void Fail(std::exception_ptr failure) noexcept {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
    failed_ = true;
  }

  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const std::size_t items_;
  const std::size_t run_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::exception_ptr failure_;
};

// Calls `work` (which must not throw) on `workers` threads at most, the caller's among them, and
// returns once every call has returned; when no more threads can be started (a limit on processes
// or memory), on fewer.
template <typename Work>
void RunOnThreads(std::size_t workers, const Work& work) {
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < workers) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

// One worker per core this process may use, and never more than there are runs.
inline std::size_t WorkersFor(std::size_t runs, unsigned threads = 0) {
  return std::min<std::size_t>(threads != 0 ? threads : UsableCores(), runs);
}

}  // namespace identity
