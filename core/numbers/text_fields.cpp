#include "core/numbers/text_fields.h"

#include <algorithm>

namespace identity {

namespace {

std::size_t Padding(std::string_view text, std::ptrdiff_t width) {
  return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - std::ssize(text)));
}

}  // namespace

std::string RightAligned(std::string_view text, std::ptrdiff_t width) {
  std::string field(Padding(text, width), ' ');
  field.append(text);
  return field;
}

std::string LeftAligned(std::string_view text, std::ptrdiff_t width) {
  std::string field(text);
  field.append(Padding(text, width), ' ');
  return field;
}

}  // namespace identity
