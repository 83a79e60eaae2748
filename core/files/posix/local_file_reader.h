#pragma once

#include <memory>
#include <string>

#include "core/files/byte_stream.h"

namespace identity {

// Opens an existing file for reading; a folder is refused as access denied.
std::unique_ptr<ByteSource> OpenLocalFileForReading(const std::string& name);

}  // namespace identity
