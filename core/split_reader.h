#pragma once

#include <cstdint>

#include "byte_stream.h"
#include "file_access.h"
#include "split_list.h"
#include "task_fields.h"

namespace identity {

// Stores the keys of the split text in `source` at positions 1 to n of `list` and returns n.
// Each key is stored as soon as it is complete, so a failure leaves the earlier keys in place.
std::int32_t ReadSplit(ByteSource& source, SplitList& list);

// Reads split 1 (the file named in Edit1) or split 2 (Edit2) into `list` and sets
// state.SplitLength, which a failure leaves unchanged.
void LoadSplit(int splitNumber, SplitList& list, ComparisonState& state, const TaskFields& fields,
               const FileAccess& files);

}  // namespace identity
