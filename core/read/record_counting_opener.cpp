#include "core/read/record_counting_opener.h"

namespace identity {

namespace {

// A split's records as they come, counted without a locked add per record.
class CountingStream : public RecordStream {
 public:
  CountingStream(std::unique_ptr<RecordStream> source, std::atomic<std::uint64_t>& recordsRead)
      : source_(std::move(source)), recordsRead_(recordsRead) {}
  ~CountingStream() override { Tell(); }
  CountingStream(const CountingStream&) = delete;
  CountingStream& operator=(const CountingStream&) = delete;

  bool Next(SplitRecord& record) override {
    if (!source_->Next(record)) {
      Tell();
      return false;
    }
    if (++untold_ == kStep) Tell();
    return true;
  }

  std::span<const SplitRecord> NextRecords() override {
    const std::span<const SplitRecord> records = source_->NextRecords();
    recordsRead_.fetch_add(records.size(), std::memory_order_relaxed);
    return records;
  }

 private:
  static constexpr std::uint64_t kStep = 4096;

  void Tell() {
    recordsRead_.fetch_add(untold_, std::memory_order_relaxed);
    untold_ = 0;
  }

  std::unique_ptr<RecordStream> source_;
  std::atomic<std::uint64_t>& recordsRead_;
  std::uint64_t untold_ = 0;
};

}  // namespace

std::unique_ptr<RecordStream> CountedRecords(std::unique_ptr<RecordStream> records,
                                             std::atomic<std::uint64_t>& recordsRead) {
  return std::make_unique<CountingStream>(std::move(records), recordsRead);
}

std::unique_ptr<RecordStream> RecordCountingOpener::OpenRecords(const std::string& name) const {
  return CountedRecords(splits_.OpenRecords(name), recordsRead_);
}

}  // namespace identity
