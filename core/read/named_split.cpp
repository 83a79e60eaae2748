#include "named_split.h"

#include "in_out_error.h"
#include "split_marker_reader.h"

namespace identity {

std::unique_ptr<ByteSource> OpenSplit(const std::string& name, const FileAccess& files) {
  if (name.empty()) throw EInOutError(io_code::kNoStandardInput);
  return files.OpenForReading(name);
}

StoredMarkers StoreSplit(const std::string& name, const FileAccess& files, std::atomic<std::uint64_t>* recordsRead) {
  StoredMarkers stored;
  const auto source = OpenSplit(name, files);
  SplitMarkerReader reader(*source);
  for (auto markers = reader.NextMarkers(); !markers.empty(); markers = reader.NextMarkers()) {
    stored.Append(markers);
    if (recordsRead != nullptr) recordsRead->fetch_add(markers.size(), std::memory_order_relaxed);
  }
  return stored;
}

}  // namespace identity
