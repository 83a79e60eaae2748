/*
 * Opens two named splits and walks them side by side, split 1 in the calling thread and split 2
 * through a background stream that reads ahead. Split 1 is opened first; when split 2 then fails
 * to open, split 1 is still read to its end before that failure is raised. The overloads that take
 * a FileAccess wrap it in MarkerFiles and go on to those that take a SplitOpener.
 */
#include "core/compare/split_file_pairing.h"

#include <exception>

#include "core/read/background_marker_stream.h"
#include "core/read/background_record_stream.h"

namespace identity {

namespace {

// Opens split 2; when that fails, split 1 is read to its end first, so that its own failure wins.
template <typename Open, typename DrainFirst>
auto OpenSecondSplit(Open open, DrainFirst drainFirst) {
  try {
    return open();
  } catch (...) {
    // Held while split 1 is drained: if the drain throws, its exception leaves from here and this
    // one is dropped; otherwise this one is raised again unchanged.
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
    // Added after the read, so a read that throws counts nothing. Relaxed order is enough for a
    // bare progress figure, as no other data is published through it.
    if (count_ != nullptr) count_->fetch_add(markers.size(), std::memory_order_relaxed);
    return markers;
  }

 private:
  MarkerStream& source_;
  std::atomic<std::uint64_t>* count_;
};

template <typename Open>
RecordCounts PairOpenedRecords(const std::string& split1, const std::string& split2, Open open,
                               const RecordPairVisitor& visit) {
  const auto first = open(split1);
  const auto second = OpenSecondSplit([&] { return open(split2); },
                                      [&] {
                                        SplitRecord record;
                                        while (first->Next(record)) continue;
                                      });
  // Declared after `second`, which it reads from, so that it is destroyed first, also when
  // PairRecords or `visit` throws.
  BackgroundRecordStream secondAhead(*second);  // the two splits are read on two cores
  return PairRecords(*first, secondAhead, visit);
}

}  // namespace

PositionTally TallySplitFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                              std::atomic<std::uint64_t>* recordsCompared) {
  const auto firstMarkers = splits.OpenMarkers(split1);
  CountedMarkers first(*firstMarkers, recordsCompared);
  // Drains through the counting wrapper, not `firstMarkers`, so `recordsCompared` keeps growing
  // while split 1 is read out after a failed opening.
  const auto second = OpenSecondSplit([&] { return splits.OpenMarkers(split2); }, [&] { Drain(first); });
  BackgroundMarkerStream secondAhead(*second);  // the two splits are read and scanned on two cores
  return TallyPositions(first, secondAhead);
}

PositionTally TallySplitFiles(const std::string& split1, const std::string& split2, const FileAccess& files,
                              std::atomic<std::uint64_t>* recordsCompared) {
  // The temporary MarkerFiles lives until the call returns, which covers the whole walk.
  return TallySplitFiles(split1, split2, MarkerFiles(files), recordsCompared);
}

RecordCounts PairRecordFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                             const RecordPairVisitor& visit) {
  return PairOpenedRecords(
      split1, split2, [&](const std::string& name) { return splits.OpenRecords(name); }, visit);
}

RecordCounts PairRecordKeys(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                            const RecordPairVisitor& visit) {
  return PairOpenedRecords(
      split1, split2, [&](const std::string& name) { return splits.OpenRecordKeys(name); }, visit);
}

RecordCounts PairRecordFiles(const std::string& split1, const std::string& split2, const FileAccess& files,
                             const RecordPairVisitor& visit) {
  return PairRecordFiles(split1, split2, MarkerFiles(files), visit);
}

}  // namespace identity
