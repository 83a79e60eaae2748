#pragma once

#include <cstdint>
#include <functional>

#include "core/read/record_stream.h"

namespace identity {

struct RecordCounts {
  std::uint64_t firstRecords = 0;
  std::uint64_t secondRecords = 0;
};

// Called for each position both splits have, with its number (counting from 1) and both records.
using RecordPairVisitor =
    std::function<void(std::uint64_t position, const SplitRecord& first, const SplitRecord& second)>;

// Walks both splits record by record to the end of each, holding one record of each at a time. As
// with the markers, an error of the second split is raised only once the first has been read to
// its end, so a failure of the first split always wins.
RecordCounts PairRecords(RecordStream& first, RecordStream& second, const RecordPairVisitor& visit);

}  // namespace identity
