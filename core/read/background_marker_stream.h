#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "marker_stream.h"

namespace identity {

// Pulls the markers of `source` in a thread of its own, a few pieces ahead of the caller, so that
// reading and scanning one split overlaps with the work on another. The first pieces are read on
// the caller's thread: a small split ends before any thread is started, which on a busy machine
// can take longer than reading it; when no thread can be started, the caller reads on. A failure
// of the source, or of the thread's own work, is raised to the caller at the point where it
// occurred. The destructor stops the thread.
class BackgroundMarkerStream : public MarkerStream {
 public:
  explicit BackgroundMarkerStream(MarkerStream& source);
  ~BackgroundMarkerStream() override;
  BackgroundMarkerStream(const BackgroundMarkerStream&) = delete;
  BackgroundMarkerStream& operator=(const BackgroundMarkerStream&) = delete;

  std::span<const unsigned char> NextMarkers() override;

 private:
  static constexpr std::size_t kPiecesAhead = 4;
  // About 2 MiB of split in the programs' reads.
  static constexpr std::size_t kPiecesOnTheCallersThread = 16;

  // The worker starts once a split has proved longer than the pieces read on the caller's thread,
  // and only if a thread can be had.
  bool StartWorkerWhenDue();
  std::span<const unsigned char> NextOnTheCallersThread();
  void Produce();
  bool ProduceOne();  // false at the end of the source or when stopped

  MarkerStream& source_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<unsigned char>> ready_;
  std::vector<std::vector<unsigned char>> spare_;
  std::vector<unsigned char> current_;
  bool ended_ = false;          // no piece follows those in ready_
  std::exception_ptr failure_;  // raised once the pieces before it are used up
  bool stopping_ = false;
  std::size_t piecesOnTheCallersThread_ = 0;
  bool endedOnTheCallersThread_ = false;
  bool threadUnavailable_ = false;
  std::thread worker_;
};

}  // namespace identity
