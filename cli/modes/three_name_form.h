#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/files/file_access.h"

namespace identity {

// identity-cli SPLIT1 SPLIT2 RESULTS, the Start command with the three names as arguments: three
// arguments, none of which starts with "-".
bool IsThreeNameForm(const std::vector<std::string>& args);

// Writes the results file, prints the window's result line and returns the exit code; its
// messages are the window's, without the program's name before them. A split that is no marker
// file by its name or content (a table, JSON index lists, a folder, gzip data) is refused, exit 2,
// with the call of the -o form that reads it.
int RunThreeNameForm(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const FileAccess& files);

}  // namespace identity
