#include "core/compare/compound_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace identity {

std::string_view ByteBlocks::Keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > free_) {
    const std::size_t size = std::max(text.size(), kBlockSize);
    blocks_.push_back(std::make_unique<char[]>(size));
    next_ = blocks_.back().get();
    free_ = size;
  }
  std::memcpy(next_, text.data(), text.size());
  const std::string_view kept(next_, text.size());
  next_ += text.size();
  free_ -= text.size();
  return kept;
}

std::uint32_t IndexSlots::HashOf(std::string_view compound) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(compound));
}

void IndexSlots::Add(std::uint32_t hash, std::size_t number) {
  if (number >= 0xffffffff) throw std::length_error("more than 2^32 - 1 distinct compounds");
  if (2 * (number + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.number != 0) Place(slot);
  }
  Place({hash, static_cast<std::uint32_t>(number + 1)});
}

void IndexSlots::Place(Slot slot) {
  std::size_t at = slot.hash & (slots_.size() - 1);
  while (slots_[at].number != 0) at = (at + 1) & (slots_.size() - 1);
  slots_[at] = slot;
}

}  // namespace identity
