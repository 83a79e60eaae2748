#include "core/files/head_first_source.h"

#include <algorithm>
#include <cstring>

namespace identity {

std::size_t HeadFirstSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t fromHead = std::min(capacity, head_.size() - given_);
  std::memcpy(buffer, head_.data() + given_, fromHead);
  given_ += fromHead;
  // The rest fills what the head leaves of the read, so that readers keep their large reads.
  if (fromHead == capacity || rest_ == nullptr) return fromHead;
  return fromHead + rest_->Read(buffer + fromHead, capacity - fromHead);
}

std::string ReadHead(ByteSource& source, std::size_t size) {
  std::string head(size, '\0');
  std::size_t filled = 0;
  while (filled < size) {
    const std::size_t got = source.Read(head.data() + filled, size - filled);
    if (got == 0) break;
    filled += got;
  }
  head.resize(filled);
  return head;
}

}  // namespace identity
