#pragma once

// Walking the block masks of a buffer, for the readers that take whole records or table rows. Not
// for the kernel files: everything here is inline.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/read/scan/scan_state.h"

namespace identity::scan {

// The whole 64-byte blocks that hold `bytes` bytes.
constexpr std::size_t WholeBlocks(std::size_t bytes) { return (bytes + kBlockSize - 1) / kBlockSize; }

// The first position from `from` on and before `end` whose bit `mask` sets in `masks`, one mask per
// block; `end` when there is none.
template <typename Masks>
std::size_t NextMarked(const Masks* masks, std::uint64_t Masks::*mask, std::size_t from, std::size_t end) {
  if (from >= end) return end;
  std::size_t block = from / kBlockSize;
  const std::size_t lastBlock = (end - 1) / kBlockSize;
  std::uint64_t bits = masks[block].*mask & (~std::uint64_t{0} << (from % kBlockSize));
  while (bits == 0 && block < lastBlock) bits = masks[++block].*mask;
  if (bits == 0) return end;
  return std::min(end, block * kBlockSize + static_cast<std::size_t>(std::countr_zero(bits)));
}

}  // namespace identity::scan
