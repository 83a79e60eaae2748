#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/files/file_access.h"
#include "core/files/in_out_error.h"

namespace identity {

// Whether a file was being read (a split) or written (an output) when it failed.
enum class FileUse { Read, Write };

// An I/O error with the name of the file it happened to, as messages show it.
class NamedInOutError : public EInOutError {
 public:
  NamedInOutError(std::string displayName, const EInOutError& error, FileUse use)
      : EInOutError(error.Code(), error.SystemError()), displayName_(std::move(displayName)), use_(use) {}
  const std::string& DisplayName() const { return displayName_; }
  FileUse Use() const { return use_; }

 private:
  std::string displayName_;
  FileUse use_;
};

// How a file is named in messages: "-" is standard input or output.
std::string InputDisplayName(const std::string& name);
std::string OutputDisplayName(const std::string& name);

// The given files, with every failure naming its file; every byte read counts into `bytesRead`
// when it is given.
class NamedFiles : public FileAccess {
 public:
  explicit NamedFiles(const FileAccess& files, std::atomic<std::uint64_t>* bytesRead = nullptr)
      : files_(files), bytesRead_(bytesRead) {}

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override;
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override;
  std::optional<std::vector<std::string>> FolderEntries(const std::string& name) const override;

 private:
  const FileAccess& files_;
  std::atomic<std::uint64_t>* bytesRead_;
};

}  // namespace identity
