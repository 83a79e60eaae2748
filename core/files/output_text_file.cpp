#include "core/files/output_text_file.h"

#include <string>

#include "core/numbers/format_fixed.h"
#include "core/numbers/text_fields.h"

namespace identity {

void OutputTextFile::WriteText(std::string_view text) {
  for (const char character : text) {
    buffer_[fill_++] = character;
    if (fill_ == buffer_.size()) Flush();
  }
}

void OutputTextFile::WriteTextInField(std::string_view text, int width) { WriteText(RightAligned(text, width)); }

void OutputTextFile::WriteChar(char character) { WriteText(std::string_view(&character, 1)); }

void OutputTextFile::WriteCharInField(char character, int width) {
  WriteTextInField(std::string_view(&character, 1), width);
}

void OutputTextFile::WriteIntegerInField(std::int64_t value, int width) {
  WriteTextInField(std::to_string(value), width);
}

void OutputTextFile::WriteFixedInField(ExtendedFloat value, int width, int decimals) {
  WriteText(FormatFixed(value, width, decimals));
}

void OutputTextFile::EndLine() {
  WriteText("\r\n");
  if (sink_.IsCharacterDevice()) Flush();
}

void OutputTextFile::Close() {
  Flush();
  sink_.Commit();
}

void OutputTextFile::Flush() {
  if (fill_ == 0) return;
  const std::size_t count = fill_;
  fill_ = 0;
  sink_.Write(buffer_.data(), count);
}

}  // namespace identity
