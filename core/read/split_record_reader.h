#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/files/byte_stream.h"
#include "core/read/scan/kernel_set.h"
#include "core/read/scan/scan_state.h"

namespace identity {

// One record of a split: its key (the first byte is the set marker) and the rest of its line
// after the key, without the line end. Both stay valid until the reader is asked for the next.
struct SplitRecord {
  std::string_view key;
  std::string_view rest;
};

// A record whose rest of line runs past kMaxRecordBytes: what() says which; its reader's opener
// names the file.
class RecordTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a split text by the same key rules as SplitMarkerReader and hands out whole records, for
// the callers that need more than the set markers. A key that the end of the text cuts short is
// filled up with bytes 26, as the rules read it. A record that lies whole in the buffer, with its
// key ended by a space on its own line, is taken from the block masks of the buffer; any other
// (a key over a line end or of 1001 bytes, a byte 26, the end of the buffer) goes byte by byte.
// A rest of line longer than kMaxRecordBytes raises RecordTooLong.
class SplitRecordReader {
 public:
  // `readSize` (at least 1) bounds each read; tests make it small to put the end of the buffer everywhere.
  explicit SplitRecordReader(ByteSource& source, const scan::KernelSet& kernels = scan::ChosenKernelSet(),
                             std::size_t readSize = scan::kSplitReadSize);

  // The next record; false once every record has been handed out.
  bool Next(SplitRecord& record);
  // The next records, valid until the next call of either; empty once every record has been handed
  // out. Either the records that lie whole in the buffer from the block masks, in order, or one
  // record read byte by byte.
  std::span<const SplitRecord> NextRecords();

 private:
  // At most this many records are taken from the masks at once.
  static constexpr std::size_t kRecordsTaken = 4096;

  // Fills records_ afresh: with TakeMarkedRecords, else with one record byte by byte; empty at the end.
  void TakeRecords();
  // The records from the position on, up to kRecordsTaken, that lie whole in the buffer and need none
  // of the exact rules.
  void TakeMarkedRecords();
  bool NextByteByByte(SplitRecord& record);
  // The next byte of text, or byte 26 at its end (the physical end or the first byte 26).
  unsigned char NextByte();
  void MarkBuffer();

  ByteSource& source_;
  const scan::KernelSet& kernels_;
  std::size_t readSize_;
  std::unique_ptr<unsigned char[]> bytes_;  // whole blocks, the last one padded with zeros
  std::unique_ptr<scan::LineMasks[]> masks_;
  std::unique_ptr<SplitRecord[]> records_;  // kRecordsTaken of them
  std::size_t taken_ = 0;                   // into records_, last time
  std::size_t handedOut_ = 0;               // of those
  std::string key_;                         // a record read byte by byte
  std::string rest_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  bool marked_ = false;  // masks_ describe the bytes in the buffer
  scan::ScanState state_;
  bool finished_ = false;
};

}  // namespace identity
