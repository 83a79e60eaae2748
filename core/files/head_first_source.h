#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/files/byte_stream.h"

namespace identity {

// The bytes of `head`, read ahead of the others to look at them, then the rest of `rest`: a source
// looked at gives every byte once all the same. Without `rest`, the bytes of `head` alone.
class HeadFirstSource : public ByteSource {
 public:
  explicit HeadFirstSource(std::string head, std::unique_ptr<ByteSource> rest = nullptr)
      : head_(std::move(head)), rest_(std::move(rest)) {}

  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool Reopenable() const override { return rest_ != nullptr && rest_->Reopenable(); }
  // Whether every byte of the head has been read.
  bool HeadRead() const { return given_ == head_.size(); }

 private:
  std::string head_;
  std::size_t given_ = 0;
  std::unique_ptr<ByteSource> rest_;
};

// The first bytes of `source`, as many as `size` unless it ends before.
std::string ReadHead(ByteSource& source, std::size_t size);

}  // namespace identity
