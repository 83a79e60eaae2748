#pragma once

#include <span>

#include "core/read/split_record_reader.h"

namespace identity {

// The records of a split, whatever its form, one at a time or many at once.
class RecordStream {
 public:
  virtual ~RecordStream() = default;
  // The next record, its views valid until the next call; false once every record has been handed out.
  virtual bool Next(SplitRecord& record) = 0;
  // The next records, valid until the next call of either; empty once every record has been handed
  // out. Two or more records handed out at once lie in order in one piece of memory, from the first
  // key to the end of the last rest, so that a caller may copy them whole. One at a time unless a
  // stream can do better.
  virtual std::span<const SplitRecord> NextRecords() {
    if (!Next(one_)) return {};
    return {&one_, 1};
  }

 private:
  SplitRecord one_;
};

// Walks a stream record by record, asking it for many at once.
class RecordCursor {
 public:
  explicit RecordCursor(RecordStream& stream) : stream_(stream) {}

  bool Next(SplitRecord& record) {
    if (next_ == records_.size()) {
      records_ = stream_.NextRecords();
      next_ = 0;
      if (records_.empty()) return false;
    }
    record = records_[next_++];
    return true;
  }

 private:
  RecordStream& stream_;
  std::span<const SplitRecord> records_;
  std::size_t next_ = 0;
};

}  // namespace identity
