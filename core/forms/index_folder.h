#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/files/file_access.h"
#include "core/forms/index_split.h"
#include "core/forms/label_mapping.h"

namespace identity {

// A split as a folder of index files, one per set, found as FindSetFiles finds them (train.csv.gz,
// valid.txt, test): files whose names the mapping does not know are passed over. A file is plain
// or gzip (by its name), one 0-based row number per line, after an optional one-word header. A
// folder without such a file, or a line that is no row number, raises FileFormatError.
IndexSplit ReadIndexFolder(const std::string& folder, const std::vector<std::string>& entries, const FileAccess& files,
                           const LabelMapping& labels, std::optional<std::uint64_t> records);

}  // namespace identity
