#pragma once

#include <exception>
#include <span>
#include <vector>

#include "core/read/pieces_ahead.h"
#include "core/read/record_stream.h"

namespace identity {

// The records of `source`, read a few batches ahead in a thread of its own (see PiecesAhead: small
// splits stay on the caller's thread, failures reach the caller in order). Each batch holds a copy
// of its records' bytes, so the source may reuse its buffer while the caller works on a batch.
class BackgroundRecordStream : public RecordStream {
 public:
  explicit BackgroundRecordStream(RecordStream& source);

  bool Next(SplitRecord& record) override { return cursor_.Next(record); }
  std::span<const SplitRecord> NextRecords() override;

 private:
  struct Batch {
    std::vector<char> bytes;  // never reallocated while the batch is filled, so the records stay valid
    std::vector<SplitRecord> records;
  };

  // Fills batches from the source; the records the source handed out last that did not fit into a
  // batch wait for the next (the source is not asked again before they are copied), and so does a
  // failure of the source after records that a batch holds.
  class Batcher {
   public:
    explicit Batcher(RecordStream& source) : source_(source) {}
    bool Fill(Batch& batch);

   private:
    std::span<const SplitRecord> NextOfSource(bool batchHoldsRecords);

    RecordStream& source_;
    std::span<const SplitRecord> waiting_;
    std::exception_ptr failure_;
  };

  Batcher batcher_;
  PiecesAhead<Batch> ahead_;
  RecordCursor cursor_{*this};
};

}  // namespace identity
