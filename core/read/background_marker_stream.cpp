#include "core/read/background_marker_stream.h"

namespace identity {

BackgroundMarkerStream::BackgroundMarkerStream(MarkerStream& source)
    : ahead_([&source](std::vector<unsigned char>& piece) {
        const std::span<const unsigned char> markers = source.NextMarkers();
        piece.assign(markers.begin(), markers.end());
        return !markers.empty();
      }) {}

std::span<const unsigned char> BackgroundMarkerStream::NextMarkers() {
  const std::vector<unsigned char>* piece = ahead_.Next();
  if (piece == nullptr) return {};
  return *piece;
}

}  // namespace identity
