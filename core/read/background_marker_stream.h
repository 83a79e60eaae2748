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
// reading and scanning one split overlaps with the work on another. When no thread can be
// started, the caller reads the source itself. A failure of the source, or of the thread's own
// work, is raised to the caller at the point where it occurred. The destructor stops the thread.
class BackgroundMarkerStream : public MarkerStream {
 public:
  explicit BackgroundMarkerStream(MarkerStream& source);
  ~BackgroundMarkerStream() override;
  BackgroundMarkerStream(const BackgroundMarkerStream&) = delete;
  BackgroundMarkerStream& operator=(const BackgroundMarkerStream&) = delete;

  std::span<const unsigned char> NextMarkers() override;

 private:
  static constexpr std::size_t kPiecesAhead = 4;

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
  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace identity
