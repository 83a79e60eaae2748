/*
 * Puts words in place of the name "-" for messages about input or output.
 */
#include "cli_diagnostics.h"

namespace identity {

std::string InputDisplayName(const std::string& name) { return name == "-" ? "standard input" : name; }

std::string OutputDisplayName(const std::string& name) { return name == "-" ? "standard output" : name; }

}  // namespace identity
