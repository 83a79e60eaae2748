#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/files/byte_stream.h"
#include "core/numbers/extended_float.h"

namespace identity {

// Writes 8-bit text through a 128-byte buffer that goes out when full and at Close. Every line
// ends with CR LF; fields are right-aligned and never cut.
class OutputTextFile {
 public:
  explicit OutputTextFile(ByteSink& sink) : sink_(sink) {}

  void WriteText(std::string_view text);
  void WriteTextInField(std::string_view text, int width);
  void WriteChar(char character);
  void WriteCharInField(char character, int width);
  void WriteIntegerInField(std::int64_t value, int width);
  void WriteFixedInField(ExtendedFloat value, int width, int decimals);
  void EndLine();
  // Writes out the buffer and completes the file; until then the file is not replaced.
  void Close();

 private:
  static constexpr std::size_t kBufferSize = 128;
  void Flush();

  ByteSink& sink_;
  std::array<char, kBufferSize> buffer_{};
  std::size_t fill_ = 0;
};

}  // namespace identity
