#pragma once

#include <string>
#include <string_view>

namespace identity {

// Bytes as text in an XML document: &, <, >, " and ' as entities; control bytes, and bytes that
// are no valid UTF-8, as U+FFFD, since an SVG file is UTF-8 and file names need not be.
std::string XmlText(std::string_view bytes);

}  // namespace identity
