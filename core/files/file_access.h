#pragma once

#include <memory>
#include <string>

#include "byte_stream.h"

namespace identity {

// Opens files by name; the seam through which tests put failing devices in place of files.
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // The named file must exist; it is never created.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const = 0;
  // The complete output replaces the named file only at Commit.
  virtual std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const = 0;
};

}  // namespace identity
