#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/files/file_access.h"

namespace identity {

// A file's first bytes, looked at before it is read.
struct FileHead {
  std::string bytes;
  bool whole = false;  // the file ends within them
};

// Files whose first bytes can be looked at before they are read, also where opening a file again
// would not give them again (a pipe, standard input): such a source is kept once looked at, and the
// next opening of its name gives the bytes looked at, then the rest. A regular file is closed after
// the look and opened afresh, so that a run of many splits holds no file open before it reads it.
class LookAheadFiles : public FileAccess {
 public:
  // Enough lines of a split to tell its form, and little to read twice.
  static constexpr std::size_t kHeadSize = 64 * 1024;

  explicit LookAheadFiles(const FileAccess& files) : files_(files) {}

  // The first kHeadSize bytes of the named file, or all of them; the same each time it is asked.
  FileHead Head(const std::string& name) const;

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override;
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    return files_.CreateReplacing(name);
  }
  std::optional<std::vector<std::string>> FolderEntries(const std::string& name) const override {
    return files_.FolderEntries(name);
  }

 private:
  struct Kept {
    FileHead head;
    std::unique_ptr<ByteSource> source;  // until the name is opened
  };

  const FileAccess& files_;
  mutable std::mutex mutex_;  // splits are opened on threads of their own
  mutable std::map<std::string, Kept> kept_;
};

}  // namespace identity
