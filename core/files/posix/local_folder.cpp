/*
 * Lists a folder through opendir and readdir, with the handle closed on every way out.
 */
#include "core/files/posix/local_folder.h"

#include <dirent.h>

#include <memory>
#include <string_view>

namespace identity {

namespace {

struct CloseFolder {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

std::optional<std::vector<std::string>> LocalFolderEntries(const std::string& name) {
  const std::unique_ptr<DIR, CloseFolder> folder(opendir(name.c_str()));
  if (!folder) return std::nullopt;
  std::vector<std::string> entries;
  while (const dirent* entry = readdir(folder.get())) {
    // The entry may be overwritten by the next readdir, so its name is copied into the list before
    // that.
    const std::string_view entryName = entry->d_name;
    if (entryName != "." && entryName != "..") entries.emplace_back(entryName);
  }
  return entries;
}

}  // namespace identity
