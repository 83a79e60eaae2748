#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/byte_stream.h"
#include "core/forms/index_split.h"
#include "core/forms/label_mapping.h"

namespace identity {

// The splits of a JSON file of index lists, in order. The file holds one split or an array of
// them; a split is an object of lists named by their set ({"train": [0, 1], "test": "2-4"}) or a
// training list followed by an object of named test lists ([[0, 1], {"test_a": [2]}]); a list is
// an array of 0-based row numbers or a string of numbers and inclusive ranges. JSON that does not
// parse (with the byte where it stops), another shape and a name the mapping does not know raise
// FileFormatError naming `fileName`.
std::vector<IndexSplit> ReadJsonIndexLists(ByteSource& source, const std::string& fileName, const LabelMapping& labels,
                                           std::optional<std::uint64_t> records);

}  // namespace identity
