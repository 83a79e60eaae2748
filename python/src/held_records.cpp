/*
 * Serves records already in memory through the core's stream interfaces, in order.
 */
#include "python/src/held_records.h"

#include "core/read/span_markers.h"

namespace identity::python {

bool HeldRecordStream::Next(SplitRecord& record) {
  // Only the length of rests_ ends the stream, so markers_ must be as long.
  if (next_ == rests_.size()) return false;
  // A single marker byte has no terminator, hence the explicit length.
  record.key = std::string_view(reinterpret_cast<const char*>(&markers_[next_]), 1);
  record.rest = rests_[next_++];
  return true;
}

std::unique_ptr<MarkerStream> HeldSplitOpener::OpenMarkers(const std::string& /*name*/) const {
  return std::make_unique<SpanMarkers>(split_.markers);
}

std::unique_ptr<RecordStream> HeldSplitOpener::OpenRecords(const std::string& /*name*/) const {
  return std::make_unique<HeldRecordStream>(split_.markers, split_.compounds);
}

}  // namespace identity::python
