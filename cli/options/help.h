#pragma once

#include <string>
#include <string_view>

namespace identity {

// The text of --help, laid out by GNU conventions (help2man makes the manual page from it), its
// options' entries made from the settings table.
std::string CliHelp();
// The text of --version.
extern const std::string_view kCliVersion;

}  // namespace identity
