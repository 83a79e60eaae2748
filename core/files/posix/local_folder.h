#pragma once

#include <optional>
#include <string>
#include <vector>

namespace identity {

// The names of the entries of a local folder, without "." and ".."; nothing when the name is no
// folder or the folder cannot be listed, so that opening it as a file then says why.
std::optional<std::vector<std::string>> LocalFolderEntries(const std::string& name);

}  // namespace identity
