#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "file_access.h"
#include "stored_markers.h"

namespace identity {

// Opens the named split for reading. An empty name means standard input, which a desktop program
// does not have.
std::unique_ptr<ByteSource> OpenSplit(const std::string& name, const FileAccess& files);

// Reads the named split whole and closes it; `recordsRead`, when given, grows as records are read.
StoredMarkers StoreSplit(const std::string& name, const FileAccess& files,
                         std::atomic<std::uint64_t>* recordsRead = nullptr);

}  // namespace identity
