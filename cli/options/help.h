#pragma once

#include <string_view>

namespace identity {

// The text of --help, laid out by GNU conventions (help2man makes the manual page from it).
extern const std::string_view kCliHelp;
// The text of --version.
extern const std::string_view kCliVersion;

}  // namespace identity
