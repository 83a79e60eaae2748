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
// them; a split is an object of lists named by their set ({"train": [0, 1], "test": "2-4"}), a
// training list followed by an object of named test lists ([[0, 1], {"test_a": [2]}]), or two or
// three lists by position, [training, test] or [training, validation, test] (named train, val
// and test); an object that holds a split under "split", as a benchmark's description does, is
// that split. A list is an array of 0-based row numbers or a string of numbers and inclusive
// ranges. `pick`, in a file of one split, keeps the list of that name and leaves out the other
// lists of its set; without it, two lists of one set that share a row are said to be read one at
// a time as FILE:NAME. A file past the bounds of JsonTextBounds, JSON that does not parse (with the byte where it stops), another shape, a
// name the mapping does not know and a pick that names no list raise FileFormatError naming
// `fileName`.
std::vector<IndexSplit> ReadJsonIndexLists(ByteSource& source, const std::string& fileName, const LabelMapping& labels,
                                           std::optional<std::uint64_t> records,
                                           const std::optional<std::string>& pick = {});

}  // namespace identity
