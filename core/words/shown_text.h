#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace identity {

// Text from a file or a command line as a message shows it, so that it can neither break the
// message's line nor bury it: control characters escaped (\n, \t, \r, else \xHH), and past `most`
// bytes cut where a character begins, with how long it was: 12345...(1000 bytes).
std::string ShownText(std::string_view text, std::size_t most);

// What messages quote at most: of a number as written, and of a file's name (any path that can be
// opened fits).
inline constexpr std::size_t kMostNumberBytes = 40;
inline constexpr std::size_t kMostNameBytes = 4096;

}  // namespace identity
