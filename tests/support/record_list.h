#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/read/record_stream.h"

namespace identity::test {

// Records held in memory, each a key and the rest of its line.
class RecordList : public RecordStream {
 public:
  explicit RecordList(std::vector<std::pair<std::string, std::string>> records) : records_(std::move(records)) {}

  bool Next(SplitRecord& record) override {
    if (next_ == records_.size()) return false;
    record = {records_[next_].first, records_[next_].second};
    ++next_;
    return true;
  }

 private:
  std::vector<std::pair<std::string, std::string>> records_;
  std::size_t next_ = 0;
};

}  // namespace identity::test
