#include "background_marker_stream.h"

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
  for (;;) {
    std::vector<unsigned char> piece;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < kPiecesAhead; });
      if (stopping_) return;
      if (!spare_.empty()) {
        piece = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    std::exception_ptr failure;
    try {
      const std::span<const unsigned char> markers = source_.NextMarkers();
      piece.assign(markers.begin(), markers.end());
    } catch (...) {
      failure = std::current_exception();
      piece.clear();
    }
    const bool last = piece.empty();
    {
      const std::lock_guard lock(mutex_);
      ready_.push_back(std::move(piece));
      failure_ = failure;
    }
    changed_.notify_all();
    if (last) return;
  }
}

std::span<const unsigned char> BackgroundMarkerStream::NextMarkers() {
  if (!worker_.joinable()) {
    if (endedOnTheCallersThread_) {
      if (failure_) std::rethrow_exception(failure_);
      return {};
    }
    if (piecesOnTheCallersThread_ < kPiecesOnTheCallersThread) {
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
    worker_ = std::thread([this] { Produce(); });
  }
  std::unique_lock lock(mutex_);
  if (!current_.empty()) spare_.push_back(std::move(current_));
  changed_.wait(lock, [this] { return !ready_.empty(); });
  if (ready_.front().empty()) {  // the end stays in the queue, for every later call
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
