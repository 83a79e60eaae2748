#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_access.h"
#include "core/forms/index_split.h"
#include "core/forms/set_files.h"

namespace identity {

// A split as a folder of index files, one per set, as FindSetFiles found them (train.csv.gz,
// valid.txt, test.npy). A text file is plain or gzip (by its name), one 0-based row number per
// line (as ParseIndexFileRow reads it), after an optional one-word header that is no number; a .npy file a NumPy
// array of integers (NpyRows). A line that is no row number raises FileFormatError.
IndexSplit ReadIndexFolder(const std::string& folder, const std::vector<SetFile>& setFiles, const FileAccess& files,
                           std::optional<std::uint64_t> records);

}  // namespace identity
