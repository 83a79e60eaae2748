#pragma once

#include <span>
#include <vector>

#include "core/read/marker_stream.h"
#include "core/read/pieces_ahead.h"

namespace identity {

// The markers of `source`, read and scanned a few pieces ahead in a thread of its own (see
// PiecesAhead: small splits stay on the caller's thread, failures reach the caller in order).
class BackgroundMarkerStream : public MarkerStream {
 public:
  explicit BackgroundMarkerStream(MarkerStream& source);

  std::span<const unsigned char> NextMarkers() override;

 private:
  PiecesAhead<std::vector<unsigned char>> ahead_;
};

}  // namespace identity
