#include "core/forms/json_text_bounds.h"

#include <vector>

#include "core/files/file_format_error.h"

namespace identity {

namespace {

struct Open {
  bool object;
  std::size_t commas;
};

}  // namespace

void CheckJsonTextBounds(std::string_view text, const std::string& fileName) {
  const auto fail = [&](std::size_t at, const std::string& what, const std::string& instead) {
    throw FileFormatError(fileName, "the JSON " + what + " at byte " + std::to_string(at + 1) + "; " + instead);
  };
  std::vector<Open> open;
  open.reserve(JsonTextBounds::kMaxDepth);
  // Every value but the first follows a comma or opens an array or object; an empty one counts
  // one too many, which a bound can afford.
  std::uint64_t values = 1;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (open.size() == JsonTextBounds::kMaxDepth)
          fail(at, "nests arrays and objects more than " + std::to_string(JsonTextBounds::kMaxDepth) + " deep",
               "index lists nest a few deep");
        open.push_back({c == '{', 0});
        ++values;
        break;
      case ']':
      case '}':
        if (!open.empty()) open.pop_back();
        break;
      case ',':
        if (!open.empty() && open.back().object && ++open.back().commas == JsonTextBounds::kMaxKeys)
          fail(at, "has an object of more than " + std::to_string(JsonTextBounds::kMaxKeys) + " keys",
               "a split has at most as many index lists");
        ++values;
        break;
      default:
        continue;
    }
    if (values > JsonTextBounds::kMaxValues)
      fail(at, "has more than " + std::to_string(JsonTextBounds::kMaxValues) + " values",
           "write runs of rows as ranges such as \"0-999999\", or save each set's rows as a NumPy array in an "
           "index folder");
  }
}

}  // namespace identity
