#include "core/render/escaped_text.h"

#include <array>
#include <cstdio>

namespace identity {

std::string EscapedText(std::string_view bytes, bool quoted) {
  std::string text;
  AppendEscapedText(text, bytes, quoted);
  return text;
}

void AppendEscapedText(std::string& text, std::string_view bytes, bool quoted) {
  if (quoted) text += '"';
  for (const char character : bytes) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte == '\\' || byte == '"') {
      text += '\\';
      text += character;
    } else if (byte == '\t') {
      text += "\\t";
    } else if (byte == '\r') {
      text += "\\r";
    } else if (byte == '\n') {
      text += "\\n";
    } else if (byte >= 0x20 && byte < 0x7f) {
      text += character;
    } else {
      std::array<char, 5> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
      text += hex.data();
    }
  }
  if (quoted) text += '"';
}

}  // namespace identity
