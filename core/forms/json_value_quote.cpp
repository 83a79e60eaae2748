/*
 * Writes a JSON value piece by piece and stops once the text is longer than the limit, so a large
 * container is not written out whole just to quote its start. Containers that hold something go on
 * the stack; scalars and empty containers are dumped at once.
 */
#include "core/forms/json_value_quote.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

struct Open {
  const Json* container;
  Json::const_iterator next;
};

}  // namespace

std::string QuotedPrefix(const Json& value, std::size_t limit) {
  std::string text;
  std::vector<Open> open;
  const auto write = [&](const Json& item) {
    if (item.is_structured() && !item.empty()) {
      text += item.is_array() ? '[' : '{';
      open.push_back({&item, item.cbegin()});
    } else {
      text += item.dump();
    }
  };
  write(value);
  // Text of exactly the limit goes on, which tells a value that ends there from one that needs the
  // dots.
  while (!open.empty() && text.size() <= limit) {
    Open& top = open.back();
    if (top.next == top.container->cend()) {
      text += top.container->is_array() ? ']' : '}';
      open.pop_back();
      continue;
    }
    if (top.next != top.container->cbegin()) text += ',';
    // Dumping the key as a JSON string gives it its quotes and escapes.
    if (top.container->is_object()) text += Json(top.next.key()).dump() + ':';
    const Json& item = *top.next;
    ++top.next;  // before write, which may grow the stack under `top`
    write(item);
  }
  if (text.size() <= limit) return text;
  // The byte at the cut is the first left out: a two-byte character at bytes 59 and 60 moves a cut
  // of 60 back to 59.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "...";
}

}  // namespace identity
