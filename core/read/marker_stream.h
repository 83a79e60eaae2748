#pragma once

#include <span>

namespace identity {

// The set markers of a split's records, in order, a piece at a time.
class MarkerStream {
 public:
  virtual ~MarkerStream() = default;
  // The markers of the next records, valid until the next call; empty once all were handed out.
  virtual std::span<const unsigned char> NextMarkers() = 0;
};

}  // namespace identity
