#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace identity {

// `text` padded with spaces to `width` on the left (right-aligned) or on the right
// (left-aligned); a longer text is never cut, a negative width pads nothing.
std::string RightAligned(std::string_view text, std::ptrdiff_t width);
std::string LeftAligned(std::string_view text, std::ptrdiff_t width);

}  // namespace identity
