#include "core/read/named_split.h"

#include <type_traits>

#include "core/files/file_format_error.h"
#include "core/files/in_out_error.h"
#include "core/read/split_marker_reader.h"
#include "core/read/split_record_reader.h"

namespace identity {

namespace {

// A reader together with the source it reads.
class MarkerFileMarkers : public MarkerStream {
 public:
  explicit MarkerFileMarkers(std::unique_ptr<ByteSource> source) : source_(std::move(source)), reader_(*source_) {}
  std::span<const unsigned char> NextMarkers() override { return reader_.NextMarkers(); }

 private:
  std::unique_ptr<ByteSource> source_;
  SplitMarkerReader reader_;
};

class MarkerFileRecords : public RecordStream {
 public:
  MarkerFileRecords(std::unique_ptr<ByteSource> source, std::string name)
      : source_(std::move(source)), name_(std::move(name)), reader_(*source_) {}
  bool Next(SplitRecord& record) override {
    return Named([&] { return reader_.Next(record); });
  }
  std::span<const SplitRecord> NextRecords() override {
    return Named([&] { return reader_.NextRecords(); });
  }

 private:
  template <typename Read>
  std::invoke_result_t<Read> Named(Read read) {
    try {
      return read();
    } catch (const RecordTooLong& error) {
      throw FileFormatError(name_, error.what());
    }
  }

  std::unique_ptr<ByteSource> source_;
  std::string name_;
  SplitRecordReader reader_;
};

}  // namespace

void CheckSplitName(const std::string& name) {
  if (name.empty()) throw EInOutError(io_code::kNoStandardInput);
}

std::unique_ptr<ByteSource> OpenSplit(const std::string& name, const FileAccess& files) {
  CheckSplitName(name);
  return files.OpenForReading(name);
}

std::unique_ptr<MarkerStream> MarkersOfFile(std::unique_ptr<ByteSource> source) {
  return std::make_unique<MarkerFileMarkers>(std::move(source));
}

std::unique_ptr<RecordStream> RecordsOfFile(std::unique_ptr<ByteSource> source, const std::string& name) {
  return std::make_unique<MarkerFileRecords>(std::move(source), name);
}

StoredMarkers StoreMarkers(MarkerStream& markers, std::atomic<std::uint64_t>* recordsRead) {
  StoredMarkers stored;
  for (auto piece = markers.NextMarkers(); !piece.empty(); piece = markers.NextMarkers()) {
    stored.Append(piece);
    if (recordsRead != nullptr) recordsRead->fetch_add(piece.size(), std::memory_order_relaxed);
  }
  return stored;
}

StoredMarkers StoreSplit(const std::string& name, const FileAccess& files, std::atomic<std::uint64_t>* recordsRead) {
  const auto source = OpenSplit(name, files);
  SplitMarkerReader reader(*source);
  return StoreMarkers(reader, recordsRead);
}

std::unique_ptr<MarkerStream> MarkerFiles::OpenMarkers(const std::string& name) const {
  return MarkersOfFile(OpenSplit(name, files_));
}

std::unique_ptr<RecordStream> MarkerFiles::OpenRecords(const std::string& name) const {
  return RecordsOfFile(OpenSplit(name, files_), name);
}

}  // namespace identity
