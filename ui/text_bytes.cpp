#include "ui/text_bytes.h"

#include <string_view>

#include "core/files/utf8_sequence.h"

namespace identity {

namespace {

// Only bytes from 0x80 up can fail to be UTF-8, so they map to U+DC80..U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = kEscapeBase + 0x80;
constexpr char16_t kLastEscape = kEscapeBase + 0xFF;

void AppendUtf8(std::string& bytes, char32_t code) {
  const auto put = [&bytes](unsigned value) { bytes.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

}  // namespace

QString FromBytes(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  std::size_t runStart = 0;  // where the current stretch of valid UTF-8 began
  std::size_t at = 0;
  const auto takeRun = [&] {
    text += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(at - runStart));
  };
  while (at < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(std::string_view(bytes).substr(at));
    if (length > 0) {
      at += length;
      continue;
    }
    takeRun();
    text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
    runStart = ++at;
  }
  takeRun();
  return text;
}

std::string ToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[++i].unicode()));
    } else if (unit >= kFirstEscape && unit <= kLastEscape) {
      bytes.push_back(static_cast<char>(unit - kEscapeBase));
    } else {
      AppendUtf8(bytes, unit);  // a lone surrogate that stands for no byte keeps its 3-byte form
    }
  }
  return bytes;
}

}  // namespace identity
