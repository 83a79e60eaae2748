#include "stored_markers.h"

#include <algorithm>
#include <cstring>

namespace identity {

void StoredMarkers::Append(std::span<const unsigned char> markers) {
  while (!markers.empty()) {
    const std::size_t used = size_ % kPieceSize;
    if (used == 0) pieces_.push_back(AllocateLargeBlock());
    const std::size_t count = std::min(markers.size(), kPieceSize - used);
    std::memcpy(pieces_.back().get() + used, markers.data(), count);
    size_ += count;
    markers = markers.subspan(count);
  }
}

std::span<const unsigned char> StoredMarkers::Replay::NextMarkers() {
  if (nextPiece_ == store_.pieces_.size()) return {};
  const std::size_t piece = nextPiece_++;
  const bool last = nextPiece_ == store_.pieces_.size();
  const std::size_t size = last ? store_.size_ - piece * kPieceSize : kPieceSize;
  return {store_.pieces_[piece].get(), size};
}

}  // namespace identity
