#pragma once

#include <cstddef>

#include "core/read/scan/scan_state.h"

namespace identity::scan {

// The key rules byte by byte, the exact path for everything the block scanners leave: writes the
// set marker of each record that starts in `bytes` to `markers` and returns how many. Stops at a
// byte 26, which ends the text.
std::size_t ScanBytesExactly(const unsigned char* bytes, std::size_t size, ScanState& state, unsigned char* markers);

// At the end of the text: an empty text still holds one record, whose key is all bytes 26.
// Returns the number of markers written (0 or 1).
std::size_t FinishText(ScanState& state, unsigned char* markers);

}  // namespace identity::scan
