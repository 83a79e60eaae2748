#pragma once

#include <memory>
#include <string>

#include "core/read/marker_stream.h"
#include "core/read/record_stream.h"

namespace identity {

// Opens a split named as the user gave it, for its markers or for its whole records.
class SplitOpener {
 public:
  virtual ~SplitOpener() = default;
  virtual std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const = 0;
  virtual std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const = 0;
};

}  // namespace identity
