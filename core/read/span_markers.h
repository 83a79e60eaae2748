#pragma once

#include <span>
#include <utility>

#include "core/read/marker_stream.h"

namespace identity {

// Markers already in memory, such as an array handed over by a caller, given out in one piece
// without a copy. The memory must outlive the stream.
class SpanMarkers : public MarkerStream {
 public:
  explicit SpanMarkers(std::span<const unsigned char> markers) : markers_(markers) {}
  std::span<const unsigned char> NextMarkers() override { return std::exchange(markers_, {}); }

 private:
  std::span<const unsigned char> markers_;
};

}  // namespace identity
