#include "core/render/text_columns.h"

#include <algorithm>

namespace identity {

namespace {

// The characters of UTF-8 text: every byte but the continuation bytes. Bytes that are no valid
// UTF-8 count one each, near enough for laying out.
std::size_t Places(const std::string& text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string TextColumns(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& rightAligned,
                        std::size_t indent) {
  std::vector<std::size_t> widths(rightAligned.size(), 0);
  for (const auto& row : rows)
    for (std::size_t column = 0; column < row.size(); ++column)
      widths[column] = std::max(widths[column], Places(row[column]));
  std::string text;
  for (const auto& row : rows) {
    text.append(indent, ' ');
    for (std::size_t column = 0; column < row.size(); ++column) {
      const std::string& field = row[column];
      const std::size_t padding = widths[column] - Places(field);
      if (column > 0) text += "  ";
      if (rightAligned[column]) text.append(padding, ' ');
      text += field;
      if (!rightAligned[column] && column + 1 < row.size()) text.append(padding, ' ');
    }
    text += '\n';
  }
  return text;
}

}  // namespace identity
