#pragma once

#include <cstddef>
#include <string>

namespace identity {

// The most bytes one record (a split file's line, a table's row) may hold. No compound comes near it
// (the largest molecules' SMILES take a few hundred kilobytes); a text past it is no split, and would
// otherwise be held whole, however long it runs (/dev/zero).
inline constexpr std::size_t kMaxRecordBytes = std::size_t{64} << 20;

// Why such a text is refused, `what` naming the record ("record 3", "the row on line 7").
inline std::string RecordPastBound(const std::string& what) {
  return what + " runs past 64 MiB; no split holds a record that long";
}

}  // namespace identity
