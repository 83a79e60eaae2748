#include "core/compare/compound_index.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace identity {

namespace {

constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void IndexSlots::Free::operator()(std::uint64_t* slots) const { std::free(slots); }

std::optional<IndexSlots::Handle> IndexSlots::FirstCandidate(std::uint64_t hash) const {
  const std::uint64_t tag = TagOf(hash);
  constexpr std::size_t kPerLine = kCacheLine / sizeof(std::uint64_t);
  const std::size_t home = Home(hash);
  const std::size_t lineEnd = std::min(capacity_, (home / kPerLine + 1) * kPerLine);
  for (std::size_t at = home; at < lineEnd && slots_[at] != 0; ++at)
    if ((slots_[at] >> kHandleBits) == tag) return HandleIn(slots_[at]);
  return std::nullopt;
}

void IndexSlots::Grow() {
  const std::size_t capacity = capacity_ + capacity_ / 2;
  slots_.reset();  // placed again from the arena, so the old slots need not live beside the new
  Allocate(capacity);
}

void IndexSlots::Place(std::uint64_t hash, Handle handle) {
  std::size_t at = Home(hash);
  while (slots_[at] != 0) at = Next(at);
  slots_[at] = (TagOf(hash) << kHandleBits) | (handle + 1);
}

void IndexSlots::Allocate(std::size_t capacity) {
  const std::size_t bytes = capacity * sizeof(std::uint64_t);
  // Large slots on huge pages: a look-up far from the last then seldom misses the TLB as well.
  const std::size_t align = bytes >= kHugePage ? kHugePage : kCacheLine;
  const std::size_t rounded = (bytes + align - 1) / align * align;
  auto* slots = static_cast<std::uint64_t*>(std::aligned_alloc(align, rounded));
  if (slots == nullptr) throw std::bad_alloc();
#if defined(__linux__)
  if (align == kHugePage) ::madvise(slots, rounded, MADV_HUGEPAGE);  // only advice
#endif
  std::memset(slots, 0, rounded);
  slots_.reset(slots);
  capacity_ = capacity;
}

}  // namespace identity
