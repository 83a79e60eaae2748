#pragma once

#include "split_record_reader.h"

namespace identity {

// The records of a split, whatever its form, one at a time.
class RecordStream {
 public:
  virtual ~RecordStream() = default;
  // The next record, its views valid until the next call; false once every record has been handed out.
  virtual bool Next(SplitRecord& record) = 0;
};

}  // namespace identity
