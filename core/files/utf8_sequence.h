#pragma once

#include <cstddef>
#include <string_view>

namespace identity {

// The length of the valid UTF-8 sequence that starts `bytes` (1 for an ASCII byte), 0 when none
// does: overlong forms, encoded surrogates, code points above U+10FFFF and cut-off sequences are
// not valid. File names are bytes; the window and the SVG plots show them as text.
std::size_t Utf8SequenceLength(std::string_view bytes);

}  // namespace identity
