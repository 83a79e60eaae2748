/*
 * Reads a source whole into memory, then scans the text once for its nesting, commas and strings
 * before a parser builds anything from it. The reading bounds the bytes; the scan bounds the
 * depth, the keys of an object and the values, and the first bound passed throws. The scan holds a
 * stack of open brackets no deeper than the depth bound, so it costs little memory itself.
 */
#include "core/forms/json_text_bounds.h"

#include <string_view>
#include <vector>

#include "core/files/file_format_error.h"

namespace identity {

namespace {

constexpr const char* kLongerLists = "save each set's rows as a NumPy array in an index folder";

struct Open {
  bool object;
  std::size_t commas;
};

std::string ReadWhole(ByteSource& source, const std::string& fileName) {
  std::string text;
  constexpr std::size_t kPiece = 64 * 1024;
  while (true) {
    const std::size_t used = text.size();
    // Checked before each piece, so the text outgrows the bound by at most one piece before it is
    // refused.
    if (used > JsonTextBounds::kMaxBytes)
      throw FileFormatError(fileName, "the file is larger than the " + std::to_string(JsonTextBounds::kMaxBytes >> 20) +
                                          " MiB read as JSON index lists; " + kLongerLists);
    text.resize(used + kPiece);
    const std::size_t got = source.Read(text.data() + used, kPiece);
    // A read may give fewer bytes than asked for; cutting the unfilled tail lets the next piece
    // follow on directly.
    text.resize(used + got);
    if (got == 0) return text;
  }
}

void CheckCounts(std::string_view text, const std::string& fileName) {
  const auto fail = [&](std::size_t at, const std::string& what, const std::string& instead) {
    // Offsets count from 0 and the message counts bytes from 1.
    throw FileFormatError(fileName, "the JSON " + what + " at byte " + std::to_string(at + 1) + "; " + instead);
  };
  std::vector<Open> open;
  open.reserve(JsonTextBounds::kMaxDepth);
  // The outermost value, then the first element of each array or object and one more per comma;
  // an empty array or object counts one too many, which a bound can afford.
  std::uint64_t values = 1;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        // Passes over the escaped character, so that an escaped quote does not end the string.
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
        // For [1,2] the count is 1 at the start, 1 for the bracket and 1 for the comma: 3, the
        // array and its two numbers.
        ++values;
        break;
      case ']':
      case '}':
        // A closing bracket with none open, or of the other kind, is no error here; the parser
        // reports it.
        if (!open.empty()) open.pop_back();
        break;
      case ',':
        // N commas part N + 1 keys, so the comma that brings the count to kMaxKeys already
        // announces one key too many. Arrays have no such bound.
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
           std::string("write runs of rows as ranges such as \"0-999999\", or ") + kLongerLists);
  }
}

}  // namespace

std::string ReadBoundedJsonText(ByteSource& source, const std::string& fileName) {
  std::string text = ReadWhole(source, fileName);
  CheckCounts(text, fileName);
  return text;
}

}  // namespace identity
