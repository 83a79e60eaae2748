#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/files/byte_stream.h"
#include "core/forms/index_split.h"

namespace identity {

// The bounds within which JSON index lists are read whole into memory, checked on the bytes before
// they are parsed, so that no file costs more than a clear refusal: a parsed value takes up to about
// 100 bytes (its node, what it holds, its list's spare room while the list grows; about 1.1 GB for
// the whole within these bounds), an object's keys are looked up one by one, and a deep value would
// make whatever walks it recurse.
struct JsonTextBounds {
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;  // 256 MiB
  static constexpr std::uint64_t kMaxValues = 10'000'000;
  static constexpr std::size_t kMaxDepth = 64;
  static constexpr std::size_t kMaxKeys = IndexSplit::kMaxLists;
};

// The whole text of `source`, within the bounds: FileFormatError naming `fileName` once it is
// longer than kMaxBytes, or if it nests arrays and objects deeper than kMaxDepth, holds an object
// of more than kMaxKeys keys or more than kMaxValues values, saying where, at the first bound
// passed. These are counted on the text as written, outside strings: text that is no JSON is left
// to the parser to say so.
std::string ReadBoundedJsonText(ByteSource& source, const std::string& fileName);

}  // namespace identity
