#include "background_marker_stream.h"

#include <new>
#include <system_error>

namespace identity {

BackgroundMarkerStream::BackgroundMarkerStream(MarkerStream& source) : source_(source) {}

BackgroundMarkerStream::~BackgroundMarkerStream() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void BackgroundMarkerStream::Produce() {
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

bool BackgroundMarkerStream::ProduceOne() {
  std::vector<unsigned char> piece;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || ready_.size() < kPiecesAhead; });
    if (stopping_) return false;
    if (!spare_.empty()) {
      piece = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  const std::span<const unsigned char> markers = source_.NextMarkers();
  if (markers.empty()) return false;
  piece.assign(markers.begin(), markers.end());
  {
    const std::lock_guard lock(mutex_);
    ready_.push_back(std::move(piece));
  }
  changed_.notify_all();
  return true;
}

bool BackgroundMarkerStream::StartWorkerWhenDue() {
  if (endedOnTheCallersThread_ || threadUnavailable_ || piecesOnTheCallersThread_ < kPiecesOnTheCallersThread)
    return false;
  try {
    worker_ = std::thread([this] { Produce(); });
    return true;
  } catch (const std::system_error&) {  // a limit on processes or memory: the caller reads on
  } catch (const std::bad_alloc&) {
  }
  threadUnavailable_ = true;
  return false;
}

std::span<const unsigned char> BackgroundMarkerStream::NextOnTheCallersThread() {
  if (endedOnTheCallersThread_) {
    if (failure_) std::rethrow_exception(failure_);
    return {};
  }
  ++piecesOnTheCallersThread_;
  try {
    const std::span<const unsigned char> markers = source_.NextMarkers();
    endedOnTheCallersThread_ = markers.empty();
    return markers;
  } catch (...) {
    failure_ = std::current_exception();
    endedOnTheCallersThread_ = true;
    throw;
  }
}

std::span<const unsigned char> BackgroundMarkerStream::NextMarkers() {
  if (!worker_.joinable() && !StartWorkerWhenDue()) return NextOnTheCallersThread();
  std::unique_lock lock(mutex_);
  if (!current_.empty()) spare_.push_back(std::move(current_));
  changed_.wait(lock, [this] { return !ready_.empty() || ended_; });
  if (ready_.empty()) {  // the end, for every later call
    if (failure_) std::rethrow_exception(failure_);
    return {};
  }
  current_ = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return current_;
}

}  // namespace identity
