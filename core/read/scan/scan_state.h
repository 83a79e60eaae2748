#pragma once

#include <cstddef>
#include <cstdint>

namespace identity::scan {

inline constexpr std::size_t kBlockSize = 64;
inline constexpr std::uint32_t kMaxKeyLength = 1001;
// How much of a split file each read asks for: large enough that the calls cost nothing beside the
// scan, small enough to stay in the second-level cache.
inline constexpr std::size_t kSplitReadSize = 128 * 1024;
inline constexpr unsigned char kEndOfText = 26;

// Where the scan of a split text stands between two bytes.
enum class Phase : std::uint8_t {
  RecordStart,   // the next byte starts a record (its set marker)
  InKey,         // inside a key that has not met its space yet
  SkippingLine,  // the key is complete; the rest of its line is passed over up to LF
};

struct ScanState {
  Phase phase = Phase::RecordStart;
  std::uint32_t keyLength = 0;  // bytes of the current key so far, while InKey
  std::uint64_t records = 0;
  bool textEnded = false;  // a byte 26 was met; nothing after it is looked at
};

// What a byte of text (never byte 26, which ends the text) is to its record.
enum class ByteRole : std::uint8_t { Marker, Key, Rest, LineEnd };

// The key rules for one byte: a record's key runs from its first byte (the set marker) up to and
// including its first space, or to its 1001st byte, over line ends if need be; the rest of the line
// in which the key stopped is passed over up to its LF, after which the next record starts.
inline ByteRole FollowKeyRules(ScanState& state, unsigned char byte) {
  switch (state.phase) {
    case Phase::RecordStart:
      state.keyLength = 1;
      state.phase = byte == ' ' ? Phase::SkippingLine : Phase::InKey;
      return ByteRole::Marker;
    case Phase::InKey:
      if (byte == ' ' || ++state.keyLength == kMaxKeyLength) state.phase = Phase::SkippingLine;
      return ByteRole::Key;
    case Phase::SkippingLine:
      break;
  }
  if (byte != '\n') return ByteRole::Rest;
  state.phase = Phase::RecordStart;
  return ByteRole::LineEnd;
}

}  // namespace identity::scan
