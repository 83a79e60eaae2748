#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/forms/label_mapping.h"

namespace identity {

// A file of a split that is a folder of one file per set.
struct SetFile {
  std::string path;  // the folder's path and the file's name
  std::string list;  // the set's name: the file's name without extensions and a "_smiles" ending
  unsigned char marker;
};

// The set's name of a file in a split's folder: train.csv.gz and train_smiles.csv are "train".
std::string SetFileList(std::string_view fileName);

// The files of a split's folder whose set's names the mapping knows, in name order (the same on
// every file system); the others, hidden files among them, are passed over. None raises
// FileFormatError: "the folder holds no WHAT named train, val or test".
std::vector<SetFile> FindSetFiles(const std::string& folder, const std::vector<std::string>& entries,
                                  const LabelMapping& labels, std::string_view what);

}  // namespace identity
