#pragma once

#include <string>

#include "core/files/look_ahead_files.h"

namespace identity {

// The first bytes of a split file, from which its form is told: inflated when the file holds gzip
// data, told by its magic bytes whatever its name, or by a name ending in .gz.
struct SplitHead {
  FileHead content;  // at most LookAheadFiles::kHeadSize bytes, inflated or not
  bool gzip = false;
};

// The head of the named split. A gzip stream cut short or corrupt within the head raises
// FileFormatError naming the file, as reading it would.
SplitHead LookAtSplit(const LookAheadFiles& files, const std::string& name);

}  // namespace identity
