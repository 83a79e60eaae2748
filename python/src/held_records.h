#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/read/record_stream.h"
#include "core/read/split_opener.h"
#include "python/src/compound_runs.h"

namespace identity::python {

// Records held in memory, each a set marker and the rest of its record, handed out in order as a
// split's records. Both vectors are as long, and outlive the stream.
class HeldRecordStream : public RecordStream {
 public:
  HeldRecordStream(const std::vector<unsigned char>& markers, const std::vector<std::string>& rests)
      : markers_(markers), rests_(rests) {}

  bool Next(SplitRecord& record) override;

 private:
  const std::vector<unsigned char>& markers_;
  const std::vector<std::string>& rests_;
  std::size_t next_ = 0;
};

// One split held in memory, opened as the core opens a file split: whatever the name asked for, it
// is the split it holds, which outlives it.
class HeldSplitOpener : public SplitOpener {
 public:
  explicit HeldSplitOpener(const CompoundRecords& split) : split_(split) {}

  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override;
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override;

 private:
  const CompoundRecords& split_;
};

}  // namespace identity::python
