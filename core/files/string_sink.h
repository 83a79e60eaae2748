#pragma once

#include <string>
#include <vector>

#include "core/files/byte_stream.h"
#include "core/files/in_out_error.h"

namespace identity {

// Collects what is written in memory and hands it to `target` at Commit; raises `failCode`, as a full
// device would, once more than `capacity` bytes would be held.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string* target, std::size_t capacity = std::string::npos,
                      int failCode = io_code::kDeviceFull)
      : target_(target), capacity_(capacity), failCode_(failCode) {}

  void Write(const char* bytes, std::size_t count) override {
    if (pending_.size() + count > capacity_) throw EInOutError(failCode_);
    pending_.append(bytes, count);
    writes_.push_back(count);
  }
  void Commit() override { *target_ = pending_; }
  const std::vector<std::size_t>& Writes() const { return writes_; }

 private:
  std::string* target_;
  std::string pending_;
  std::size_t capacity_;
  int failCode_;
  std::vector<std::size_t> writes_;
};

}  // namespace identity
