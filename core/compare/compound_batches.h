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

// The records of a split a batch at a time, their bytes and keys copied so that a batch lives
// until the third call after the one that handed it out: the memory the look-ups of a batch touch
// can then be fetched while earlier batches are looked up. The records are read, counted and keyed
// in order, so that an error still names the first record that has one.
class CompoundBatches {
 public:
  static constexpr std::size_t kSize = 32;
  static constexpr std::size_t kLiving = 3;  // the batches valid at once

  CompoundBatches(RecordStream& records, CompoundKeyer& keys, const std::string& name, int split)
      : records_(records), keys_(keys), name_(name), split_(split) {}

  // The next batch, empty once every record has been handed out; valid for kLiving - 1 more calls.
  std::span<const BatchedRecord> Next();
  std::uint64_t RecordsRead() const { return read_; }

 private:
  RecordCursor records_;
  CompoundKeyer& keys_;
  const std::string& name_;
  int split_;
  std::uint64_t read_ = 0;
  bool ended_ = false;
  // Each living batch's keys, rests and compounds, one after the other, and its records.
  std::array<std::string, kLiving> bytes_;
  std::array<std::array<BatchedRecord, kSize>, kLiving> batches_;
  std::size_t next_ = 0;  // the one Next fills
};

// Calls visit(record, hash) for each record of each batch in order (hash 0 for a record without a
// compound), as a pipeline of three batches: while one is looked up, the pieces of the index that
// the next one's slots point to are fetched, and the slots of the one after that. Each fetch then
// has a whole batch's look-ups to arrive in.
template <typename Index, typename Visit>
void VisitInBatches(CompoundBatches& batches, const Index& index, Visit visit) {
  static_assert(CompoundBatches::kLiving >= 3);
  struct Stage {
    std::span<const BatchedRecord> records;
    std::array<std::uint64_t, CompoundBatches::kSize> hashes;
    std::span<const std::uint64_t> Hashes() const { return std::span(hashes).first(records.size()); }
  };
  std::array<Stage, 3> stages;
  const auto read = [&](Stage& stage) {
    stage.records = batches.Next();
    for (std::size_t at = 0; at < stage.records.size(); ++at) {
      const auto& compound = stage.records[at].compound;
      stage.hashes[at] = compound ? index.HashOf(*compound) : 0;
      index.PrefetchSlot(stage.hashes[at]);
    }
  };
  read(stages[0]);
  read(stages[1]);
  index.PrefetchCompounds(stages[0].Hashes());
  for (std::size_t now = 0; !stages[now % 3].records.empty(); ++now) {
    read(stages[(now + 2) % 3]);
    index.PrefetchCompounds(stages[(now + 1) % 3].Hashes());
    const Stage& stage = stages[now % 3];
    for (std::size_t at = 0; at < stage.records.size(); ++at) visit(stage.records[at], stage.hashes[at]);
  }
}

}  // namespace identity
