#include "core/files/input_text_file.h"

namespace identity {

bool InputTextFile::AtEnd() {
  if (position_ == fill_ && !physicalEnd_) {
    fill_ = source_.Read(buffer_.data(), buffer_.size());
    position_ = 0;
    physicalEnd_ = fill_ == 0;  // the source is never asked again
  }
  return physicalEnd_ || static_cast<unsigned char>(buffer_[position_]) == kEndOfText;
}

unsigned char InputTextFile::PeekChar() {
  return AtEnd() ? kEndOfText : static_cast<unsigned char>(buffer_[position_]);
}

unsigned char InputTextFile::NextChar() {
  const unsigned char byte = PeekChar();
  if (!AtEnd()) ++position_;
  return byte;
}

void InputTextFile::SkipLine() {
  while (!AtEnd()) {
    if (buffer_[position_++] == '\n') return;
  }
}

}  // namespace identity
