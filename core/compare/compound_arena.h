#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/read/large_block.h"

namespace identity {

// Compounds and what an index keeps beside each, one after the other in blocks (after a few
// small ones, large blocks on huge pages), each piece named by a handle: its block and its offset there. Handles grow
// in the order the pieces were allocated, and all fit in 48 bits, so that a slot of an index holds one with a tag
// beside it.
class CompoundArena {
 public:
  using Handle = std::uint64_t;

  // Room for `size` bytes at an offset that is a multiple of `align` (a power of two, at most 8),
  // uninitialised. Throws std::length_error past 65,535 blocks (128 GiB of compounds).
  Handle Allocate(std::size_t size, std::size_t align);

  char* At(Handle handle) const { return blocks_[handle >> kOffsetBits].bytes + (handle & kOffsetMask); }

  std::size_t Blocks() const { return blocks_.size(); }
  // The bytes allocated in `block`, from its first piece to the end of its last.
  std::size_t Used(std::size_t block) const { return blocks_[block].used; }
  static Handle HandleOf(std::size_t block, std::size_t offset) {
    return (static_cast<Handle>(block) << kOffsetBits) | offset;
  }

 private:
  static constexpr int kOffsetBits = 32;
  static constexpr Handle kOffsetMask = (Handle{1} << kOffsetBits) - 1;

  struct FreeBytes {
    void operator()(char* bytes) const;
  };
  struct Block {
    char* bytes;
    std::size_t size;
    std::size_t used;
  };

  std::vector<Block> blocks_;
  std::vector<LargeBlock> large_;                           // the blocks on huge pages
  std::vector<std::unique_ptr<char[], FreeBytes>> others_;  // the small first blocks, and any for one large piece
};

}  // namespace identity
