#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace identity {

// Bytes kept in large blocks, so that keeping a compound's text costs no allocation of its own.
class ByteBlocks {
 public:
  std::string_view Keep(std::string_view text);

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t free_ = 0;
};

// The open-addressed slots of a CompoundIndex, 8 bytes each: part of a compound's hash and its
// number. A power of two of them, at most half full.
class IndexSlots {
 public:
  static std::uint32_t HashOf(std::string_view compound);

  // The number of the compound of `hash` for which `matches(number)` holds, if any.
  template <typename Matches>
  std::optional<std::uint32_t> Find(std::uint32_t hash, Matches matches) const {
    for (std::size_t at = hash & (slots_.size() - 1); slots_[at].number != 0; at = (at + 1) & (slots_.size() - 1))
      if (slots_[at].hash == hash && matches(slots_[at].number - 1)) return slots_[at].number - 1;
    return std::nullopt;
  }
  // Adds compound `number`, the `number + 1`-th compound; past 2^32 - 1 compounds raises std::length_error.
  void Add(std::uint32_t hash, std::size_t number);

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = 0;  // the compound's number + 1; 0 for an empty slot
  };

  void Place(Slot slot);

  std::vector<Slot> slots_ = std::vector<Slot>(1024);
};

// Distinct compounds, numbered from 0 in the order they were added, each with a value of the
// caller's beside its text, so that a look-up in an index far larger than the cache touches a
// slot, an entry and the compound's bytes.
template <typename Value>
class CompoundIndex {
 public:
  struct Entry {
    std::string_view compound;
    [[no_unique_address]] Value value;
  };

  std::optional<std::uint32_t> Find(std::string_view compound) const {
    return slots_.Find(IndexSlots::HashOf(compound),
                       [&](std::uint32_t number) { return entries_[number].compound == compound; });
  }
  // Adds a compound that Find did not find and returns its number.
  std::uint32_t Add(std::string_view compound, Value value) {
    slots_.Add(IndexSlots::HashOf(compound), entries_.size());
    entries_.push_back({bytes_.Keep(compound), value});
    return static_cast<std::uint32_t>(entries_.size() - 1);
  }

  Entry& operator[](std::uint32_t number) { return entries_[number]; }
  const Entry& operator[](std::uint32_t number) const { return entries_[number]; }
  std::size_t Size() const { return entries_.size(); }

 private:
  ByteBlocks bytes_;
  std::deque<Entry> entries_;  // no copies as it grows
  IndexSlots slots_;
};

}  // namespace identity
