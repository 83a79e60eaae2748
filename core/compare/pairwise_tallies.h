#pragma once

#include <vector>

#include "core/read/stored_markers.h"
#include "core/sets/split_tally.h"

namespace identity {

// The tally of every ordered pair of equally long splits held in memory: [i][j] compares split i
// (as split 1) with split j; the diagonal compares each split with itself.
// The tally with the two splits' roles swapped.
SplitTally Transposed(const SplitTally& tally);

std::vector<std::vector<SplitTally>> TallyEveryPair(const std::vector<StoredMarkers>& splits);

}  // namespace identity
