#pragma once

#include <cstdint>

#include "core/read/marker_stream.h"
#include "core/read/scan/kernel_set.h"
#include "core/sets/split_tally.h"

namespace identity {

struct PositionTally {
  SplitTally tally;  // over the positions both splits have
  std::uint64_t firstRecords = 0;
  std::uint64_t secondRecords = 0;
};

// Walks both splits side by side to the end of each, tallying the positions they share. An error
// of the second split is raised only once the first has been read to its end, so a failure of the
// first split always wins, as it would when the first is read completely before the second.
PositionTally TallyPositions(MarkerStream& first, MarkerStream& second,
                             const scan::KernelSet& kernels = scan::ChosenKernelSet());

// Reads `stream` to its end; returns how many markers it gave.
std::uint64_t Drain(MarkerStream& stream);

}  // namespace identity
