#include "compound_index.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace identity {

namespace {

std::uint32_t HashOf(std::string_view compound) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(compound));
}

}  // namespace

CompoundIndex::CompoundIndex() : slots_(1024) {}

std::optional<std::uint32_t> CompoundIndex::Find(std::string_view compound) const {
  const std::uint32_t hash = HashOf(compound);
  for (std::size_t at = hash & (slots_.size() - 1); slots_[at].number != 0; at = (at + 1) & (slots_.size() - 1)) {
    const std::uint32_t number = slots_[at].number - 1;
    if (slots_[at].hash == hash && compounds_[number] == compound) return number;
  }
  return std::nullopt;
}

std::uint32_t CompoundIndex::Add(std::string_view compound) {
  if (compounds_.size() >= 0xffffffff) throw std::length_error("more than 2^32 - 1 distinct compounds");
  if (2 * (compounds_.size() + 1) > slots_.size()) Grow();
  compounds_.push_back(Keep(compound));
  const auto number = static_cast<std::uint32_t>(compounds_.size());
  Place({HashOf(compound), number});
  return number - 1;
}

std::string_view CompoundIndex::Keep(std::string_view text) {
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

void CompoundIndex::Place(Slot slot) {
  std::size_t at = slot.hash & (slots_.size() - 1);
  while (slots_[at].number != 0) at = (at + 1) & (slots_.size() - 1);
  slots_[at] = slot;
}

void CompoundIndex::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.number != 0) Place(slot);
}

}  // namespace identity
