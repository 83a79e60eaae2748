#include "split_file_pairing.h"

#include <exception>

#include "background_marker_stream.h"
#include "split_marker_reader.h"

namespace identity {

namespace {

// Opens split 2; when that fails, split 1 is read to its end first, so that its own failure wins.
template <typename DrainFirst>
std::unique_ptr<ByteSource> OpenSecondSplit(const std::string& name, const FileAccess& files, DrainFirst drainFirst) {
  try {
    return OpenSplit(name, files);
  } catch (...) {
    const std::exception_ptr openFailure = std::current_exception();
    drainFirst();
    std::rethrow_exception(openFailure);
  }
}

// Hands on the markers of `source` and counts them as they go.
class CountedMarkers : public MarkerStream {
 public:
  CountedMarkers(MarkerStream& source, std::atomic<std::uint64_t>* count) : source_(source), count_(count) {}

  std::span<const unsigned char> NextMarkers() override {
    const auto markers = source_.NextMarkers();
    if (count_ != nullptr) count_->fetch_add(markers.size(), std::memory_order_relaxed);
    return markers;
  }

 private:
  MarkerStream& source_;
  std::atomic<std::uint64_t>* count_;
};

}  // namespace

PositionTally TallySplitFiles(const std::string& split1, const std::string& split2, const FileAccess& files,
                                 std::atomic<std::uint64_t>* recordsCompared) {
  const auto firstSource = OpenSplit(split1, files);
  SplitMarkerReader firstReader(*firstSource);
  CountedMarkers first(firstReader, recordsCompared);
  const auto secondSource = OpenSecondSplit(split2, files, [&] { Drain(first); });
  SplitMarkerReader second(*secondSource);
  BackgroundMarkerStream secondAhead(second);  // the two splits are read and scanned on two cores
  return TallyPositions(first, secondAhead);
}

RecordCounts PairRecordFiles(const std::string& split1, const std::string& split2, const FileAccess& files,
                                const RecordPairVisitor& visit) {
  const auto firstSource = OpenSplit(split1, files);
  SplitRecordReader first(*firstSource);
  const auto secondSource = OpenSecondSplit(split2, files, [&] {
    SplitRecord record;
    while (first.Next(record)) continue;
  });
  SplitRecordReader second(*secondSource);
  return PairRecords(first, second, visit);
}

}  // namespace identity
