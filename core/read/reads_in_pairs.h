#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace identity {

// Reads `read(0)`, `read(1)`, ... two at a time: when the caller takes an even one, the next is read
// on a thread of its own meanwhile, so that two splits are read on two cores. Taken in order, a
// failure comes where it would have come had they been read one after another; when no thread can
// be had, the caller reads each itself. The destructor waits for a read under way.
template <typename Result>
class ReadsInPairs {
 public:
  ReadsInPairs(std::size_t count, std::function<Result(std::size_t)> read) : count_(count), read_(std::move(read)) {}
  ~ReadsInPairs() {
    if (worker_.joinable()) worker_.join();
  }
  ReadsInPairs(const ReadsInPairs&) = delete;
  ReadsInPairs& operator=(const ReadsInPairs&) = delete;

  // The result of read(index); `index` counts up from 0, one at a time.
  Result Take(std::size_t index) {
    if (index % 2 == 0 && index + 1 < count_) StartReading(index + 1);
    if (!worker_.joinable() || index % 2 == 0) return read_(index);
    worker_.join();
    if (failure_) std::rethrow_exception(failure_);
    return std::move(*ahead_);
  }

 private:
  void StartReading(std::size_t index) {
    ahead_.reset();
    failure_ = nullptr;
    try {
      worker_ = std::thread([this, index] {
        try {
          ahead_.emplace(read_(index));
        } catch (...) {
          failure_ = std::current_exception();
        }
      });
    } catch (const std::system_error&) {  // a limit on processes or memory: the caller reads it
    } catch (const std::bad_alloc&) {
    }
  }

  std::size_t count_;
  std::function<Result(std::size_t)> read_;
  std::optional<Result> ahead_;
  std::exception_ptr failure_;
  std::thread worker_;
};

}  // namespace identity
