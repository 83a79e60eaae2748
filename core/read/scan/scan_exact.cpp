#include "core/read/scan/scan_exact.h"

namespace identity::scan {

std::size_t ScanBytesExactly(const unsigned char* bytes, std::size_t size, ScanState& state, unsigned char* markers) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = bytes[i];
    if (byte == kEndOfText) {
      state.textEnded = true;
      break;
    }
    if (FollowKeyRules(state, byte) == ByteRole::Marker) markers[count++] = byte;
  }
  state.records += count;
  return count;
}

std::size_t FinishText(ScanState& state, unsigned char* markers) {
  state.textEnded = true;
  if (state.records > 0) return 0;
  markers[0] = kEndOfText;
  state.records = 1;
  return 1;
}

}  // namespace identity::scan
