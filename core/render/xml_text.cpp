#include "core/render/xml_text.h"

#include "core/files/utf8_sequence.h"

namespace identity {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string XmlText(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes.front());
    std::size_t used = 1;
    switch (byte) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&apos;";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          text += static_cast<char>(byte);
        } else if (byte >= 0x80 && (used = Utf8SequenceLength(bytes)) > 0) {
          text += bytes.substr(0, used);
        } else {
          used = 1;
          text += kReplacement;
        }
    }
    bytes.remove_prefix(used);
  }
  return text;
}

}  // namespace identity
