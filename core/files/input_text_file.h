#pragma once

#include <array>
#include <cstddef>

#include "core/files/byte_stream.h"

namespace identity {

// Reads 8-bit text byte by byte through a 128-byte read-ahead buffer. The text ends at the
// physical end of the source or at the first byte 26, whichever comes first.
class InputTextFile {
 public:
  static constexpr unsigned char kEndOfText = 26;

  explicit InputTextFile(ByteSource& source) : source_(source) {}

  // The next byte, moving past it; at the end of the text, byte 26 without moving.
  unsigned char NextChar();
  // The next byte without moving past it; byte 26 at the end of the text.
  unsigned char PeekChar();
  // Consumes up to and including the next LF, or to the end of the text. A lone CR is no line end.
  void SkipLine();
  // True at the end of the text; consumes nothing.
  bool AtEnd();

 private:
  static constexpr std::size_t kBufferSize = 128;

  ByteSource& source_;
  std::array<char, kBufferSize> buffer_{};
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  bool physicalEnd_ = false;
};

}  // namespace identity
