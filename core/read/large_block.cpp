#include "core/read/large_block.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace identity {

LargeBlock AllocateLargeBlock() {
  void* block = std::aligned_alloc(kLargeBlockSize, kLargeBlockSize);
  if (block == nullptr) throw std::bad_alloc();
#if defined(__linux__)
  ::madvise(block, kLargeBlockSize, MADV_HUGEPAGE);  // only advice: without huge pages it still works
#endif
  return LargeBlock(static_cast<unsigned char*>(block));
}

}  // namespace identity
