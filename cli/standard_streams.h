#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "core/files/file_access.h"

namespace identity {

// The files of a command line: "-" is standard input for reading and standard output for writing,
// and no folder; every other name is one of `files`.
class StandardStreamFiles : public FileAccess {
 public:
  StandardStreamFiles(const FileAccess& files, std::istream& in, std::ostream& out)
      : files_(files), in_(in), out_(out) {}

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override;
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override;
  std::optional<std::vector<std::string>> FolderEntries(const std::string& name) const override;

 private:
  const FileAccess& files_;
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace identity
