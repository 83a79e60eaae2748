#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare/compound_keyer.h"
#include "core/read/record_stream.h"

namespace identity {

// A record of a split with its number from 1 and its compound as the identity sees it (none when
// the key maker could not read it), as views into the batch that holds it.
struct BatchedRecord {
  std::uint64_t number = 0;
  SplitRecord read;
  std::optional<std::string_view> compound;
};

// The records of a split a batch at a time, their bytes and keys copied so that a whole batch
// lives until the next one: the look-ups of a batch can then fetch their memory together. The
// records are read, counted and keyed in order, so that an error still names the first record
// that has one.
class CompoundBatches {
 public:
  static constexpr std::size_t kSize = 32;

  CompoundBatches(RecordStream& records, CompoundKeyer& keys, const std::string& name, int split)
      : records_(records), keys_(keys), name_(name), split_(split) {}

  // The next batch, empty once every record has been handed out.
  std::span<const BatchedRecord> Next();
  std::uint64_t RecordsRead() const { return read_; }

 private:
  RecordCursor records_;
  CompoundKeyer& keys_;
  const std::string& name_;
  int split_;
  std::uint64_t read_ = 0;
  std::string bytes_;  // the batch's keys, rests and compounds, one after the other
  std::array<BatchedRecord, kSize> batch_;
};

// Calls visit(record, hash) for each record of each batch in order (hash 0 for a record without a
// compound), once `index` was asked to fetch the memory the batch's look-ups touch.
template <typename Index, typename Visit>
void VisitInBatches(CompoundBatches& batches, const Index& index, Visit visit) {
  std::array<std::uint64_t, CompoundBatches::kSize> hashes;
  for (auto batch = batches.Next(); !batch.empty(); batch = batches.Next()) {
    for (std::size_t at = 0; at < batch.size(); ++at)
      hashes[at] = batch[at].compound ? index.HashOf(*batch[at].compound) : 0;
    index.Prefetch(std::span(hashes).first(batch.size()));
    for (std::size_t at = 0; at < batch.size(); ++at) visit(batch[at], hashes[at]);
  }
}

}  // namespace identity
