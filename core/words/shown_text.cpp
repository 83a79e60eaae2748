/*
 * Shortens a text first and escapes it second, so the limit counts bytes of the source and the
 * escaped result can be longer than it.
 */
#include "core/words/shown_text.h"

#include <algorithm>

namespace identity {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. A two-byte character (C3 A9) cut at 1 would
// start the remainder with A9, so the cut moves back to 0.
bool BeginsACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

void AppendEscaped(std::string& shown, char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (code >= 0x20 && code != 0x7F) {
    shown += byte;
    return;
  }
  switch (byte) {
    case '\n':
      shown += "\\n";
      return;
    case '\t':
      shown += "\\t";
      return;
    case '\r':
      shown += "\\r";
      return;
    default:
      break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  shown += "\\x";
  shown += kHex[code >> 4];
  shown += kHex[code & 0xF];
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t most) {
  std::size_t kept = std::min(text.size(), most);
  while (kept < text.size() && kept > 0 && !BeginsACharacter(text[kept])) --kept;
  std::string shown;
  shown.reserve(kept);
  for (const char byte : text.substr(0, kept)) AppendEscaped(shown, byte);
  if (kept < text.size()) shown += "...(" + std::to_string(text.size()) + " bytes)";
  return shown;
}

}  // namespace identity
