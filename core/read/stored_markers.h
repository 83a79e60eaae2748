#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/read/large_block.h"
#include "core/read/marker_stream.h"

namespace identity {

// The markers of a whole split, one byte per record, kept in pieces so that growing never copies
// what is already held: a small one first, so that a small split costs no large block, then
// large blocks.
class StoredMarkers {
 public:
  void Append(std::span<const unsigned char> markers);
  std::uint64_t Size() const { return size_; }

  // Hands the stored markers out again, in order.
  class Replay : public MarkerStream {
   public:
    explicit Replay(const StoredMarkers& store) : store_(store) {}
    std::span<const unsigned char> NextMarkers() override;

   private:
    const StoredMarkers& store_;
    std::size_t nextPiece_ = 0;
  };

 private:
  static constexpr std::size_t kFirstPieceSize = std::size_t{64} << 10;

  struct Piece {
    LargeBlock bytes;
    std::size_t capacity;
    std::size_t size;
  };

  std::vector<Piece> pieces_;
  std::uint64_t size_ = 0;
};

}  // namespace identity
