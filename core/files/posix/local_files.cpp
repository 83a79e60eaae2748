/*
 * Joins the local reader, writer and folder listing behind the one FileAccess interface.
 */
#include "core/files/posix/local_files.h"

#include "core/files/posix/local_file_reader.h"
#include "core/files/posix/local_file_writer.h"
#include "core/files/posix/local_folder.h"

namespace identity {

namespace {

class LocalFileAccess : public FileAccess {
 public:
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    return OpenLocalFileForReading(name);
  }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    return CreateLocalFileReplacing(name);
  }
  std::optional<std::vector<std::string>> FolderEntries(const std::string& name) const override {
    return LocalFolderEntries(name);
  }
};

}  // namespace

const FileAccess& LocalFiles() {
  // Built on the first call, safely even from several threads, and kept until the program ends, so
  // callers may hold the reference.
  static const LocalFileAccess files;
  return files;
}

}  // namespace identity
