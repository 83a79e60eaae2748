#include "core/read/background_record_stream.h"

namespace identity {

namespace {

// Big enough that the queue between the threads is touched rarely, small enough to stay in the caches.
constexpr std::size_t kBatchBytes = 128 * 1024;

// The bytes to copy for `records`: the first key to the end of the last rest when they are many
// (they lie in one piece), the key and the rest when it is one (they may lie apart).
std::size_t BytesOf(std::span<const SplitRecord> records) {
  if (records.size() == 1) return records.front().key.size() + records.front().rest.size();
  return static_cast<std::size_t>(records.back().rest.data() + records.back().rest.size() - records.front().key.data());
}

}  // namespace

BackgroundRecordStream::BackgroundRecordStream(RecordStream& source)
    : batcher_(source), ahead_([this](Batch& batch) { return batcher_.Fill(batch); }) {}

bool BackgroundRecordStream::Batcher::Fill(Batch& batch) {
  if (failure_) std::rethrow_exception(failure_);
  std::vector<char>& bytes = batch.bytes;
  bytes.clear();
  batch.records.clear();
  bytes.reserve(kBatchBytes);
  for (;;) {
    std::span<const SplitRecord> records = waiting_;
    waiting_ = {};
    if (records.empty()) records = NextOfSource(!bytes.empty());
    if (records.empty()) break;
    const std::size_t size = BytesOf(records);
    if (bytes.size() + size > bytes.capacity()) {
      if (!bytes.empty()) {
        waiting_ = records;
        break;
      }
      bytes.reserve(size);  // one piece larger than a batch: nothing copied yet to move
    }
    const char* const base = bytes.data() + bytes.size();
    if (records.size() == 1) {
      const SplitRecord& record = records.front();
      bytes.insert(bytes.end(), record.key.begin(), record.key.end());
      bytes.insert(bytes.end(), record.rest.begin(), record.rest.end());
      batch.records.push_back({{base, record.key.size()}, {base + record.key.size(), record.rest.size()}});
      continue;
    }
    const char* const first = records.front().key.data();
    bytes.insert(bytes.end(), first, first + size);
    for (const SplitRecord& record : records)
      batch.records.push_back({{base + (record.key.data() - first), record.key.size()},
                               {base + (record.rest.data() - first), record.rest.size()}});
  }
  return !batch.records.empty();
}

std::span<const SplitRecord> BackgroundRecordStream::Batcher::NextOfSource(bool batchHoldsRecords) {
  try {
    return source_.NextRecords();
  } catch (...) {
    if (!batchHoldsRecords) throw;
    failure_ = std::current_exception();  // the records before it go first
    return {};
  }
}

std::span<const SplitRecord> BackgroundRecordStream::NextRecords() {
  const Batch* const batch = ahead_.Next();
  if (batch == nullptr) return {};
  return batch->records;
}

}  // namespace identity
