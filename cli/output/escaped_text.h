#pragma once

#include <string>
#include <string_view>

namespace identity {

// Bytes of a split shown on one line of text: printable ASCII as it is, a backslash doubled, tab,
// CR and LF as \t, \r and \n, and every other byte as \xNN. With `quoted`, double quotes stand
// around the text (so a key's closing space shows) and a double quote inside becomes \".
std::string EscapedText(std::string_view bytes, bool quoted);

}  // namespace identity
