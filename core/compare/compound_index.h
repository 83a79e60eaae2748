#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/compare/compound_arena.h"

namespace identity {

// The open-addressed slots of a CompoundIndex, 8 bytes each: the 16 low bits of a compound's hash
// beside the handle of its piece of the arena, so that a look-up reads the compound only when its
// tag matches. The home of a hash is its high bits scaled to the number of slots, which grows by
// half when three quarters are full.
class IndexSlots {
 public:
  using Handle = CompoundArena::Handle;

  IndexSlots() { Allocate(kFirstCapacity); }

  // The handle for which `matches(handle)` holds among those placed with `hash`, if any.
  template <typename Matches>
  std::optional<Handle> Find(std::uint64_t hash, Matches matches) const {
    const std::uint64_t tag = TagOf(hash);
    for (std::size_t at = Home(hash); slots_[at] != 0; at = Next(at))
      if ((slots_[at] >> kHandleBits) == tag && matches(HandleIn(slots_[at]))) return HandleIn(slots_[at]);
    return std::nullopt;
  }
  void PrefetchHome(std::uint64_t hash) const { __builtin_prefetch(&slots_[Home(hash)]); }
  // The first handle of the tag of `hash` from its home to the end of the home's cache line: the one
  // a look-up most likely compares with.
  std::optional<Handle> FirstCandidate(std::uint64_t hash) const;

  // Whether placing one more than `placed` handles needs more slots.
  bool Full(std::uint64_t placed) const { return 4 * (placed + 1) > 3 * std::uint64_t{capacity_}; }
  // More slots, all empty: the caller places every handle again.
  void Grow();
  // Places a handle below 2^48 - 1 that Find does not find.
  void Place(std::uint64_t hash, Handle handle);

 private:
  static constexpr std::size_t kFirstCapacity = 1024;
  static constexpr int kHandleBits = 48;
  static constexpr std::uint64_t kHandleMask = (std::uint64_t{1} << kHandleBits) - 1;

  struct Free {
    void operator()(std::uint64_t* slots) const;
  };

  void Allocate(std::size_t capacity);
  std::size_t Home(std::uint64_t hash) const {
    __extension__ using Wide = unsigned __int128;
    return static_cast<std::size_t>((static_cast<Wide>(hash) * capacity_) >> 64);
  }
  std::size_t Next(std::size_t at) const { return at + 1 == capacity_ ? 0 : at + 1; }
  static std::uint64_t TagOf(std::uint64_t hash) { return hash & 0xffff; }
  static Handle HandleIn(std::uint64_t slot) { return (slot & kHandleMask) - 1; }

  std::unique_ptr<std::uint64_t[], Free> slots_;  // 0 for an empty slot, else tag << 48 | (handle + 1)
  std::size_t capacity_ = 0;
};

// The hash a CompoundIndex files a compound under, unless a test forces its own.
struct CompoundTextHash {
  std::uint64_t operator()(std::string_view compound) const { return std::hash<std::string_view>{}(compound); }
};

// Distinct compounds, each with a value of the caller's beside its text in one arena: the value,
// its length (2 bytes, 6 from 65,535 bytes), the bytes. A look-up touches one slot and, when the tag matches, the piece
// of the arena; the value lies there too. Handles grow in the order compounds were added.
// `Value` is copied as bytes; `Hash` maps a text to 64 bits.
template <typename Value, typename Hash = CompoundTextHash>
class CompoundIndex {
  static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>);

 public:
  using Handle = CompoundArena::Handle;
  static constexpr std::uint64_t kMaxCompounds = 0xffffffff;

  // `maxCompounds` below kMaxCompounds lets a test reach the bound.
  explicit CompoundIndex(std::uint64_t maxCompounds = kMaxCompounds) : maxCompounds_(maxCompounds) {}

  static std::uint64_t HashOf(std::string_view compound) { return Hash{}(compound); }

  std::optional<Handle> Find(std::string_view compound) const { return Find(compound, HashOf(compound)); }
  std::optional<Handle> Find(std::string_view compound, std::uint64_t hash) const {
    return slots_.Find(hash, [&](Handle handle) { return CompoundAt(handle) == compound; });
  }
  // The memory a look-up of `hash` touches, asked for ahead so that the fetches of many look-ups
  // overlap instead of each waiting on its own: first its slot, then (once the slot has arrived)
  // the piece of the arena its tag points to, two cache lines as a piece often crosses one.
  void PrefetchSlot(std::uint64_t hash) const { slots_.PrefetchHome(hash); }
  void PrefetchCompounds(std::span<const std::uint64_t> hashes) const {
    for (const std::uint64_t hash : hashes) {
      if (const auto candidate = slots_.FirstCandidate(hash)) {
        const char* piece = arena_.At(*candidate);
        __builtin_prefetch(piece);
        __builtin_prefetch(piece + 63);
      }
    }
  }

  // Adds a compound that Find did not find; past maxCompounds raises std::length_error.
  Handle Add(std::string_view compound, Value value) { return Add(compound, HashOf(compound), value); }
  Handle Add(std::string_view compound, std::uint64_t hash, Value value) {
    if (size_ >= maxCompounds_) throw std::length_error("more than 2^32 - 1 distinct compounds");
    if (slots_.Full(size_)) PlaceAgainInMoreSlots();
    const std::size_t lengthSize = compound.size() < kLongLength ? 2 : 6;
    const Handle handle = arena_.Allocate(sizeof(Value) + lengthSize + compound.size(), kAlign);
    char* piece = arena_.At(handle);
    new (piece) Value(value);
    char* const length = piece + sizeof(Value);
    const auto shortLength = static_cast<std::uint16_t>(std::min(compound.size(), kLongLength));
    std::memcpy(length, &shortLength, sizeof shortLength);
    if (lengthSize == 6) {
      const auto longLength = static_cast<std::uint32_t>(compound.size());
      std::memcpy(length + 2, &longLength, sizeof longLength);
    }
    if (!compound.empty()) std::memcpy(length + lengthSize, compound.data(), compound.size());
    slots_.Place(hash, handle);
    ++size_;
    return handle;
  }

  std::string_view CompoundAt(Handle handle) const {
    const char* const length = arena_.At(handle) + sizeof(Value);
    std::uint16_t shortLength;
    std::memcpy(&shortLength, length, sizeof shortLength);
    if (shortLength < kLongLength) return {length + 2, shortLength};
    std::uint32_t longLength;
    std::memcpy(&longLength, length + 2, sizeof longLength);
    return {length + 6, longLength};
  }
  Value& ValueAt(Handle handle) { return *std::launder(reinterpret_cast<Value*>(arena_.At(handle))); }
  const Value& ValueAt(Handle handle) const { return *std::launder(reinterpret_cast<const Value*>(arena_.At(handle))); }
  std::uint64_t Size() const { return size_; }

  // Calls visit(handle) for each compound in the order they were added.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t block = 0; block < arena_.Blocks(); ++block) {
      for (std::size_t at = 0; at < arena_.Used(block);) {
        const Handle handle = CompoundArena::HandleOf(block, at);
        const std::string_view compound = CompoundAt(handle);
        const std::size_t end = static_cast<std::size_t>(compound.data() + compound.size() - arena_.At(handle)) + at;
        visit(handle);
        at = (end + kAlign - 1) & ~(kAlign - 1);
      }
    }
  }

 private:
  // A piece of the arena: the value, the length in 2 bytes (or 0xffff and the length in 4 more),
  // the bytes. The length is copied as bytes: only the value asks for alignment.
  static constexpr std::size_t kAlign = alignof(Value);
  static constexpr std::size_t kLongLength = 0xffff;
  static_assert(kAlign <= 8);

  // Places every compound again, walking the arena: 32 at a time, their slots fetched together, as
  // each lands on a slot far from the last.
  void PlaceAgainInMoreSlots() {
    slots_.Grow();
    std::array<std::pair<Handle, std::uint64_t>, 32> pending;
    std::size_t count = 0;
    const auto place = [&] {
      for (std::size_t at = 0; at < count; ++at) slots_.Place(pending[at].second, pending[at].first);
      count = 0;
    };
    ForEach([&](Handle placed) {
      pending[count] = {placed, HashOf(CompoundAt(placed))};
      slots_.PrefetchHome(pending[count].second);
      if (++count == pending.size()) place();
    });
    place();
  }

  CompoundArena arena_;
  IndexSlots slots_;
  std::uint64_t size_ = 0;
  std::uint64_t maxCompounds_;
};

}  // namespace identity
