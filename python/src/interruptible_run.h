#pragma once

#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "python/src/watched_run.h"

namespace identity::python {

// How often the waiting thread looks for Ctrl-C and tells the progress: often enough that a stop
// is seen at once, seldom enough that taking the GIL costs nothing.
inline constexpr std::chrono::milliseconds kWatchEvery{100};

// Runs `work(control)` on a thread of its own with the GIL released, while the calling thread
// waits and, every kWatchEvery with the GIL held, lets Python handle its signals and calls
// `progress(done, total)` when it is given (compounds keyed and queries searched). A signal handler
// that raises (KeyboardInterrupt) or a progress callback that raises stops the keying and the
// search (WatchedRun::stop), and once the work has
// ended its exception is raised in place of the result.
template <typename Work>
auto RunInterruptibly(Work work, WatchedRun& control, const pybind11::object& progress) {
  namespace py = pybind11;
  using Result = decltype(work(control));
  std::optional<Result> result;
  std::exception_ptr failure;
  std::optional<py::error_already_set> raised;
  {
    py::gil_scoped_release unlocked;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread worker([&] {
      try {
        result.emplace(work(control));
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      done = true;
      ended.notify_one();
    });
    std::unique_lock lock(mutex);
    while (!ended.wait_for(lock, kWatchEvery, [&] { return done; })) {
      if (raised) continue;
      lock.unlock();
      {
        py::gil_scoped_acquire locked;
        try {
          if (PyErr_CheckSignals() != 0) throw py::error_already_set();
          if (!progress.is_none()) progress(control.Done(), control.Total());
        } catch (py::error_already_set& error) {
          raised = std::move(error);
          control.stop = true;
        }
      }
      lock.lock();
    }
    lock.unlock();
    worker.join();
  }
  if (raised) throw std::move(*raised);
  if (failure) std::rethrow_exception(failure);
  if (!progress.is_none()) progress(control.Done(), control.Total());
  return std::move(*result);
}

}  // namespace identity::python
