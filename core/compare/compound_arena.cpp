#include "core/compare/compound_arena.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace identity {

namespace {

constexpr std::size_t kMaxBlocks = 0xffff;
constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
constexpr std::size_t kSmallBlocks = 5;  // 64 KiB to 1 MiB

std::size_t RoundUp(std::size_t at, std::size_t align) { return (at + align - 1) & ~(align - 1); }

}  // namespace

void CompoundArena::FreeBytes::operator()(char* bytes) const { std::free(bytes); }

CompoundArena::Handle CompoundArena::Allocate(std::size_t size, std::size_t align) {
  if (!blocks_.empty()) {
    Block& last = blocks_.back();
    const std::size_t at = RoundUp(last.used, align);
    if (at <= last.size && size <= last.size - at) {
      last.used = at + size;
      return HandleOf(blocks_.size() - 1, at);
    }
  }
  if (blocks_.size() == kMaxBlocks) throw std::length_error("more than 128 GiB of distinct compounds");
  if (size > kOffsetMask) throw std::length_error("a compound of more than 4 GiB");
  // The first blocks small and doubling, so that a small index takes little memory; then large
  // blocks on huge pages.
  const std::size_t usual = blocks_.size() < kSmallBlocks ? kFirstBlockSize << blocks_.size() : kLargeBlockSize;
  const std::size_t blockSize = std::max(size, usual);
  char* bytes = nullptr;
  if (blockSize == kLargeBlockSize) {
    large_.push_back(AllocateLargeBlock());
    bytes = reinterpret_cast<char*>(large_.back().get());
  } else {
    bytes = static_cast<char*>(std::malloc(blockSize));  // malloc's alignment covers `align`
    if (bytes == nullptr) throw std::bad_alloc();
    others_.emplace_back(bytes);
  }
  blocks_.push_back({bytes, blockSize, size});
  return HandleOf(blocks_.size() - 1, 0);
}

}  // namespace identity
