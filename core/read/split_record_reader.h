#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "byte_stream.h"
#include "scan_state.h"

namespace identity {

// One record of a split: its key (the first byte is the set marker) and the rest of its line
// after the key, without the line end.
struct SplitRecord {
  std::string key;
  std::string rest;
};

// Reads a split text by the same key rules as SplitMarkerReader, a byte at a time, and hands out
// whole records, for the callers that need more than the set markers. A key that the end of the
// text cuts short is filled up with bytes 26, as the rules read it.
class SplitRecordReader {
 public:
  // `readSize` (at least 1) bounds each read; tests make it small to put the end of the buffer everywhere.
  explicit SplitRecordReader(ByteSource& source, std::size_t readSize = scan::kSplitReadSize);

  // The next record; false once every record has been handed out.
  bool Next(SplitRecord& record);

 private:
  // The next byte of text, or byte 26 at its end (the physical end or the first byte 26).
  unsigned char NextByte();

  ByteSource& source_;
  std::size_t readSize_;
  std::unique_ptr<char[]> bytes_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  scan::ScanState state_;
  bool finished_ = false;
};

}  // namespace identity
