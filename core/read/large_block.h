#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace identity {

struct FreeLargeBlock {
  void operator()(unsigned char* block) const { std::free(block); }
};
using LargeBlock = std::unique_ptr<unsigned char[], FreeLargeBlock>;

inline constexpr std::size_t kLargeBlockSize = std::size_t{2} << 20;

// kLargeBlockSize bytes, uninitialised, on a huge page where the system offers them on request:
// filling a block then costs one page fault instead of 512. Throws std::bad_alloc.
LargeBlock AllocateLargeBlock();

}  // namespace identity
