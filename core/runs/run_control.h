#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/molecules/key_cache.h"
#include "core/molecules/keying_watch.h"

namespace identity {

// What a face hands every run besides its splits and settings, each when given: the watch on its
// keying (counts and the request to stop), the count of records read for a progress line, the key
// cache, how the records the run returns are numbered (from 1 as a file's lines stand, or from
// 0 as arrays index them), the counts of a similarity search's queries searched and to search, and
// the threads it may use (0: one per core).
// Messages number a split's records as its opener says (FromFile).
struct RunControl {
  KeyingWatch watch = {};
  std::atomic<std::uint64_t>* recordsRead = nullptr;
  KeyCache* cache = nullptr;
  std::uint64_t recordBase = 1;
  SearchWatch search = {};
  unsigned threads = 0;

  // Record `record` (from 1) as the run returns it.
  std::uint64_t Returned(std::uint64_t record) const { return record - 1 + recordBase; }
};

// The records of `records` (unmatched compounds, unreadable records) as the run returns them.
template <typename Record>
std::vector<Record> Returned(std::vector<Record> records, const RunControl& control) {
  for (Record& one : records) one.record = control.Returned(one.record);
  return records;
}

}  // namespace identity
