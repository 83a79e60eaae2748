#include "core/forms/set_files.h"

#include <algorithm>

#include "core/files/file_format_error.h"

namespace identity {

std::string SetFileList(std::string_view fileName) {
  std::string list(fileName.substr(0, fileName.find('.')));
  constexpr std::string_view kSmiles = "_smiles";
  if (list.size() > kSmiles.size() && NormalLabel(list).ends_with(kSmiles)) list.resize(list.size() - kSmiles.size());
  return list;
}

std::vector<SetFile> FindSetFiles(const std::string& folder, const std::vector<std::string>& entries,
                                  const LabelMapping& labels, std::string_view what) {
  std::vector<std::string> names = entries;
  std::ranges::sort(names);
  const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  std::vector<SetFile> found;
  for (const std::string& name : names) {
    std::string list = SetFileList(name);
    if (list.empty()) continue;  // hidden files
    if (const auto marker = labels.MarkerOfList(list, false))
      found.push_back({prefix + name, std::move(list), *marker});
  }
  if (found.empty())
    throw FileFormatError(folder, "the folder holds no " + std::string(what) + " named train, val or test");
  return found;
}

}  // namespace identity
