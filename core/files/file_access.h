#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/byte_stream.h"

namespace identity {

// Opens files by name; the seam through which tests put failing devices in place of files.
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // The named file must exist; it is never created.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const = 0;
  // The complete output replaces the named file only at Commit.
  virtual std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const = 0;
  // The names of the entries of the named folder, in no set order; nothing when the name is no
  // folder that can be listed.
  virtual std::optional<std::vector<std::string>> FolderEntries(const std::string& /*name*/) const { return {}; }
};

}  // namespace identity
