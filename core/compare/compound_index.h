#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace identity {

// Distinct compounds, numbered from 0 in the order they were added, their bytes kept in large
// blocks. They are found through an open-addressed index of 8-byte slots (part of the hash and
// the compound's number), so that a look-up in an index far larger than the cache touches a slot,
// the compound's view and its bytes.
class CompoundIndex {
 public:
  CompoundIndex();

  std::optional<std::uint32_t> Find(std::string_view compound) const;
  // Adds a compound that Find did not find and returns its number; more than 2^32 - 1 compounds
  // raise std::length_error.
  std::uint32_t Add(std::string_view compound);

  std::string_view Compound(std::uint32_t number) const { return compounds_[number]; }
  std::size_t Size() const { return compounds_.size(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = 0;  // the compound's number + 1; 0 for an empty slot
  };

  std::string_view Keep(std::string_view text);
  void Place(Slot slot);
  void Grow();

  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t free_ = 0;
  std::deque<std::string_view> compounds_;  // no copies as it grows
  std::vector<Slot> slots_;                 // a power of two, at most half full
};

}  // namespace identity
