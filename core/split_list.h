#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace identity {

// The record keys of one split, positions counted from 1. It starts with 10000 empty keys and
// grows when a longer split is read; positions past the last read keep their older keys.
class SplitList {
 public:
  static constexpr std::int32_t kInitialPositions = 10000;

  SplitList() : keys_(kInitialPositions) {}

  const std::string& At(std::int32_t position) const { return keys_.at(Index(position)); }
  void Store(std::int32_t position, std::string key);
  std::int32_t Positions() const { return static_cast<std::int32_t>(keys_.size()); }

 private:
  static std::size_t Index(std::int32_t position) { return static_cast<std::size_t>(position - 1); }

  std::vector<std::string> keys_;
};

// Everything a comparison keeps between its steps: the two splits and the length read last.
struct ComparisonState {
  SplitList FirstSplit;
  SplitList SecondSplit;
  std::int32_t SplitLength = 0;
};

}  // namespace identity
