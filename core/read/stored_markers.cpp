/*
 * Copies markers into the last piece until it is full, then opens another, and hands them back
 * piece by piece through Replay. A replay refers to its store, so the store must outlive it and be
 * filled before the replay starts.
 */
#include "core/read/stored_markers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace identity {

void StoredMarkers::Append(std::span<const unsigned char> markers) {
  while (!markers.empty()) {
    if (pieces_.empty()) {
      auto* first = static_cast<unsigned char*>(std::malloc(kFirstPieceSize));
      if (first == nullptr) throw std::bad_alloc();
      pieces_.push_back({LargeBlock(first), kFirstPieceSize, 0});
    } else if (pieces_.back().size == pieces_.back().capacity) {
      pieces_.push_back({AllocateLargeBlock(), kLargeBlockSize, 0});
    }
    Piece& piece = pieces_.back();
    const std::size_t count = std::min(markers.size(), piece.capacity - piece.size);
    std::memcpy(piece.bytes.get() + piece.size, markers.data(), count);
    piece.size += count;
    size_ += count;
    markers = markers.subspan(count);
  }
}

std::span<const unsigned char> StoredMarkers::Replay::NextMarkers() {
  // An empty span means the end and cannot come sooner, as Append opens a piece only when it has
  // bytes to put in it.
  if (nextPiece_ == store_.pieces_.size()) return {};
  const Piece& piece = store_.pieces_[nextPiece_++];
  return {piece.bytes.get(), piece.size};
}

}  // namespace identity
