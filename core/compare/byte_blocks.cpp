#include "core/compare/byte_blocks.h"

#include <algorithm>
#include <cstring>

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

}  // namespace identity
