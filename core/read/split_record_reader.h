#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "byte_stream.h"
#include "scan_kernel_set.h"
#include "scan_state.h"

namespace identity {

// One record of a split: its key (the first byte is the set marker) and the rest of its line
// after the key, without the line end. Both stay valid until the reader is asked for the next.
struct SplitRecord {
  std::string_view key;
  std::string_view rest;
};

// Reads a split text by the same key rules as SplitMarkerReader and hands out whole records, for
// the callers that need more than the set markers. A key that the end of the text cuts short is
// filled up with bytes 26, as the rules read it. A record that lies whole in the buffer, with its
// key ended by a space on its own line, is taken from the block masks of the buffer; any other
// (a key over a line end or of 1001 bytes, a byte 26, the end of the buffer) goes byte by byte.
class SplitRecordReader {
 public:
  // `readSize` (at least 1) bounds each read; tests make it small to put the end of the buffer everywhere.
  explicit SplitRecordReader(ByteSource& source, const scan::KernelSet& kernels = scan::ChosenKernelSet(),
                             std::size_t readSize = scan::kSplitReadSize);

  // The next record; false once every record has been handed out.
  bool Next(SplitRecord& record);

 private:
  // The next record when it lies whole in the buffer and needs none of the exact rules.
  bool NextFromMasks(SplitRecord& record);
  bool NextByteByByte(SplitRecord& record);
  // The next byte of text, or byte 26 at its end (the physical end or the first byte 26).
  unsigned char NextByte();
  void MarkBuffer();
  // The first position from `from` on whose bit `mask` sets, or the end of the buffer.
  std::size_t NextMarked(std::uint64_t scan::LineMasks::*mask, std::size_t from) const;

  ByteSource& source_;
  const scan::KernelSet& kernels_;
  std::size_t readSize_;
  std::unique_ptr<unsigned char[]> bytes_;  // whole blocks, the last one padded with zeros
  std::unique_ptr<scan::LineMasks[]> masks_;
  std::string key_;  // a record read byte by byte
  std::string rest_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  bool marked_ = false;  // masks_ describe the bytes in the buffer
  scan::ScanState state_;
  bool finished_ = false;
};

}  // namespace identity
