#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace identity {

// Whether the first bytes of a split begin JSON: an object or an array, after blanks and a UTF-8
// byte-order mark. A marker file cannot begin so and keep its first record in a set: "{" and "["
// are no set markers, and a key that starts with a blank is a blank's.
bool BeginsAsJson(std::string_view head);

// The delimiter of the table that the first bytes of a split begin, told by its header: a first row
// that holds the delimiter (`delimiter` when given, else a comma or a tab) and names a set-label
// column TableSplit knows or one of `namedColumns`, the columns the user named. Nothing when they
// begin no such header, and when the first byte is a set marker: a marker file's first record in a
// set is read as one, whatever its text holds.
std::optional<char> TableHeaderDelimiter(std::string_view head, std::optional<char> delimiter,
                                         std::span<const std::string> namedColumns);

}  // namespace identity
