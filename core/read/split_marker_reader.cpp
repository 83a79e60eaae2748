#include "core/read/split_marker_reader.h"

#include <algorithm>
#include <cstring>

#include "core/read/scan/scan_exact.h"

namespace identity {

SplitMarkerReader::SplitMarkerReader(ByteSource& source, const scan::KernelSet& kernels, std::size_t readSize)
    : source_(source),
      kernels_(kernels),
      readSize_(std::max(readSize, kSmallestReadSize)),
      bytes_(std::make_unique_for_overwrite<unsigned char[]>(readSize_)),
      // One marker per byte at most, one more for the record of an empty text, and the scratch
      // that the block scanners may write past the last marker.
      markers_(std::make_unique_for_overwrite<unsigned char[]>(readSize_ + 1 + scan::kBlockSize)) {}

std::span<const unsigned char> SplitMarkerReader::NextMarkers() {
  while (!finished_) {
    const std::size_t count = ScanOneRead();
    if (count > 0) return {markers_.get(), count};
  }
  return {};
}

std::size_t SplitMarkerReader::ScanOneRead() {
  unsigned char* const bytes = bytes_.get();
  unsigned char* const markers = markers_.get();
  const std::size_t got = source_.Read(reinterpret_cast<char*>(bytes + carried_), readSize_ - carried_);
  const std::size_t available = carried_ + got;
  if (got == 0) {  // the physical end: the last, partial block goes the exact way
    std::size_t count = scan::ScanBytesExactly(bytes, available, state_, markers);
    count += scan::FinishText(state_, markers + count);
    finished_ = true;
    return count;
  }
  const std::size_t blocks = available / scan::kBlockSize;
  std::size_t count = kernels_.scanBlocks(bytes, blocks, state_, markers);
  if (state_.textEnded) {  // a byte 26: nothing after it is read
    count += scan::FinishText(state_, markers + count);
    finished_ = true;
    return count;
  }
  carried_ = available - blocks * scan::kBlockSize;
  std::memmove(bytes, bytes + blocks * scan::kBlockSize, carried_);
  return count;
}

}  // namespace identity
