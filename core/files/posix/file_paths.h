#pragma once

#include <optional>
#include <string>

namespace identity {

// The folder that holds `path`: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string& path);

// Where the symbolic link `path` points, relative targets taken from the link's folder; nothing
// when `path` is no link.
std::optional<std::string> LinkTarget(const std::string& path);

// The file that writing to `path` would change: symbolic links are followed so that a rename
// replaces the file they point to, not the link. A loop of links is left for the open to report.
std::string FollowSymbolicLinks(std::string path);

// The descriptor of this process that `path` reaches through /dev/stdout, /dev/fd/N or
// /proc/self/fd/N, or -1. Whoever started us set it up, as a shell's redirection does.
int HeldDescriptor(std::string path);

}  // namespace identity
