#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/files/byte_stream.h"
#include "core/read/marker_stream.h"
#include "core/read/scan/kernel_set.h"
#include "core/read/scan/scan_state.h"

namespace identity {

// Reads a split text by the key rules and hands out the set marker (the first byte of the key) of
// each record. A key is everything from the start of its record up to and including the first
// space, or its first 1001 bytes; it may run over line ends; the rest of the line in which it stops
// is passed over. The text ends at the physical end or at the first byte 26; every text, even an
// empty one, holds at least one record. The text is read in large reads and scanned in 64-byte
// blocks; a failing read raises EInOutError.
class SplitMarkerReader : public MarkerStream {
 public:
  static constexpr std::size_t kSmallestReadSize = scan::kBlockSize;

  // `readSize` (at least one block) bounds each read; tests make it small to put the end of the
  // buffer everywhere.
  explicit SplitMarkerReader(ByteSource& source, const scan::KernelSet& kernels = scan::ChosenKernelSet(),
                             std::size_t readSize = scan::kSplitReadSize);

  std::span<const unsigned char> NextMarkers() override;

 private:
  std::size_t ScanOneRead();

  ByteSource& source_;
  const scan::KernelSet& kernels_;
  std::size_t readSize_;
  std::unique_ptr<unsigned char[]> bytes_;
  std::unique_ptr<unsigned char[]> markers_;
  std::size_t carried_ = 0;  // bytes of an unfinished block, kept at the front of bytes_
  scan::ScanState state_;
  bool finished_ = false;
};

}  // namespace identity
