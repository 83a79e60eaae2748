#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/files/file_access.h"
#include "core/read/split_opener.h"
#include "core/read/stored_markers.h"

namespace identity {

// Raises what opening a split of this name raises before the file is looked for: an empty name
// means standard input, which a desktop program does not have.
void CheckSplitName(const std::string& name);

// Opens the named split for reading, after CheckSplitName.
std::unique_ptr<ByteSource> OpenSplit(const std::string& name, const FileAccess& files);

// The markers, or the whole records, of a marker file's bytes; the records' failures name `name`.
std::unique_ptr<MarkerStream> MarkersOfFile(std::unique_ptr<ByteSource> source);
std::unique_ptr<RecordStream> RecordsOfFile(std::unique_ptr<ByteSource> source, const std::string& name);

// Keeps every marker of `markers`; `recordsRead`, when given, grows as records are read.
StoredMarkers StoreMarkers(MarkerStream& markers, std::atomic<std::uint64_t>* recordsRead = nullptr);

// Reads the named split whole and closes it; `recordsRead`, when given, grows as records are read.
StoredMarkers StoreSplit(const std::string& name, const FileAccess& files,
                         std::atomic<std::uint64_t>* recordsRead = nullptr);

// Splits that are marker files, opened by OpenSplit.
class MarkerFiles : public SplitOpener {
 public:
  explicit MarkerFiles(const FileAccess& files) : files_(files) {}
  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override;
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override;

 private:
  const FileAccess& files_;
};

}  // namespace identity
