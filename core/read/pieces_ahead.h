#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace identity {

// Fills pieces of a split (markers, records) in a thread of its own, a few pieces ahead of the
// caller, so that reading one split overlaps with the work on another. The first pieces are filled
// on the caller's thread: a small split ends before any thread is started, which on a busy machine
// can take longer than reading it; when no thread can be started, the caller fills on. A failure
// of the filling, or of the thread's own work, is raised to the caller at the point where it
// occurred. The destructor stops the thread.
template <typename Piece>
class PiecesAhead {
 public:
  // Fills the piece it is given (which may hold an earlier piece's storage); false at the end.
  using Fill = std::function<bool(Piece&)>;

  explicit PiecesAhead(Fill fill) : fill_(std::move(fill)) {}
  ~PiecesAhead();
  PiecesAhead(const PiecesAhead&) = delete;
  PiecesAhead& operator=(const PiecesAhead&) = delete;

  // The next piece, valid until the next call; nothing once every piece was handed out.
  const Piece* Next();

 private:
  static constexpr std::size_t kPiecesAhead = 4;
  static constexpr std::size_t kPiecesOnTheCallersThread = 16;

  // The worker starts once a split has proved longer than the pieces filled on the caller's
  // thread, and only if a thread can be had.
  bool StartWorkerWhenDue();
  const Piece* NextOnTheCallersThread();
  void Produce();
  bool ProduceOne();  // false at the end or when stopped

  Fill fill_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> ready_;
  std::vector<Piece> spare_;
  Piece current_{};
  bool ended_ = false;          // no piece follows those in ready_
  std::exception_ptr failure_;  // raised once the pieces before it are used up
  bool stopping_ = false;
  std::size_t piecesOnTheCallersThread_ = 0;
  bool endedOnTheCallersThread_ = false;
  bool threadUnavailable_ = false;
  std::thread worker_;
};

template <typename Piece>
PiecesAhead<Piece>::~PiecesAhead() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

template <typename Piece>
void PiecesAhead<Piece>::Produce() {
  // Everything the thread does is in here, so that any failure, a failed allocation included,
  // reaches the caller instead of ending the program; telling the end allocates nothing.
  std::exception_ptr failure;
  try {
    while (ProduceOne()) continue;
  } catch (...) {
    failure = std::current_exception();
  }
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
    failure_ = failure;
  }
  changed_.notify_all();
}

template <typename Piece>
bool PiecesAhead<Piece>::ProduceOne() {
  Piece piece{};
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || ready_.size() < kPiecesAhead; });
    if (stopping_) return false;
    if (!spare_.empty()) {
      piece = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!fill_(piece)) return false;
  {
    const std::lock_guard lock(mutex_);
    ready_.push_back(std::move(piece));
  }
  changed_.notify_all();
  return true;
}

template <typename Piece>
bool PiecesAhead<Piece>::StartWorkerWhenDue() {
  if (endedOnTheCallersThread_ || threadUnavailable_ || piecesOnTheCallersThread_ < kPiecesOnTheCallersThread)
    return false;
  try {
    worker_ = std::thread([this] { Produce(); });
    return true;
  } catch (const std::system_error&) {  // a limit on processes or memory: the caller fills on
  } catch (const std::bad_alloc&) {
  }
  threadUnavailable_ = true;
  return false;
}

template <typename Piece>
const Piece* PiecesAhead<Piece>::NextOnTheCallersThread() {
  if (endedOnTheCallersThread_) {
    if (failure_) std::rethrow_exception(failure_);
    return nullptr;
  }
  ++piecesOnTheCallersThread_;
  try {
    endedOnTheCallersThread_ = !fill_(current_);
    return endedOnTheCallersThread_ ? nullptr : &current_;
  } catch (...) {
    failure_ = std::current_exception();
    endedOnTheCallersThread_ = true;
    throw;
  }
}

template <typename Piece>
const Piece* PiecesAhead<Piece>::Next() {
  if (!worker_.joinable() && !StartWorkerWhenDue()) return NextOnTheCallersThread();
  std::unique_lock lock(mutex_);
  if (spare_.size() <= kPiecesAhead) spare_.push_back(std::move(current_));
  changed_.wait(lock, [this] { return !ready_.empty() || ended_; });
  if (ready_.empty()) {  // the end, for every later call
    if (failure_) std::rethrow_exception(failure_);
    return nullptr;
  }
  current_ = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return &current_;
}

}  // namespace identity
