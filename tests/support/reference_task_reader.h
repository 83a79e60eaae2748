#pragma once

#include <array>
#include <string>
#include <string_view>

namespace identity::test {

// The three names a task definition file loads, by the reading rules stated plainly: the text
// ends at the first byte 26; each line runs up to its LF (or to the end), and every CR in it,
// the one of a CR LF included, is left out.
std::array<std::string, 3> ReferenceTaskLines(std::string_view bytes);

}  // namespace identity::test
