#pragma once

#include <string>
#include <string_view>

namespace identity {

// Bytes of a split shown on one line of text: printable ASCII as it is, a backslash and a double
// quote as \\ and \", tab, CR and LF as \t, \r and \n, and every other byte as \xNN. With
// `quoted`, double quotes stand around the text, so that a key's closing space shows.
std::string EscapedText(std::string_view bytes, bool quoted);
// The same, added to the end of `text`.
void AppendEscapedText(std::string& text, std::string_view bytes, bool quoted);

}  // namespace identity
