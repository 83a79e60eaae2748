#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace identity {

// Bytes kept in large blocks, so that keeping a record's text costs no allocation of its own.
class ByteBlocks {
 public:
  std::string_view Keep(std::string_view text);

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t free_ = 0;
};

}  // namespace identity
