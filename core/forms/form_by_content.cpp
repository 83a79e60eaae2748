/*
 * Guesses a split's form from its first bytes alone. BeginsAsJson looks at one character, while
 * TableHeaderDelimiter reads a single row per candidate delimiter through TableRows and tests its
 * fields for a known column name.
 */
#include "core/forms/form_by_content.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/files/head_first_source.h"
#include "core/forms/table_rows.h"
#include "core/forms/table_split.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool NamesAKnownColumn(std::string_view head, char delimiter, std::span<const std::string> namedColumns) {
  HeadFirstSource source{std::string(head)};
  TableRows rows(source, delimiter, "");
  std::vector<std::string_view> fields;
  try {
    if (!rows.Next(fields)) return false;
  } catch (const FileFormatError&) {
    return false;  // no table that can be read: UTF-16, CR line ends, a quote left open
  }
  // "id\tsplit" read with a comma is one field and is turned down here; read with a tab it gives
  // two, and the names are then tested.
  if (fields.size() < 2) return false;
  return std::ranges::any_of(fields, [&](std::string_view field) {
    return IsSetLabelHeader(field) || std::ranges::find(namedColumns, field) != namedColumns.end();
  });
}

}  // namespace

bool BeginsAsJson(std::string_view head) {
  // The mark goes first, as the search past the blanks would stop at its bytes.
  if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (head[first] == '{' || head[first] == '[');
}

std::optional<char> TableHeaderDelimiter(std::string_view head, std::optional<char> delimiter,
                                         std::span<const std::string> namedColumns) {
  if (head.empty() || CategoryOfMarker(static_cast<unsigned char>(head.front())) != SetCategory::NoSet)
    return std::nullopt;
  const std::array<char, 2> usual{',', '\t'};
  // The comma is tried before the tab, so it wins when a header passes with both.
  for (const char candidate : delimiter ? std::span<const char>(&*delimiter, 1) : std::span<const char>(usual))
    if (NamesAKnownColumn(head, candidate, namedColumns)) return candidate;
  return std::nullopt;
}

}  // namespace identity
