#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/files/file_access.h"
#include "core/files/in_out_error.h"

namespace identity {

// Whether a file was being read (a split) or written (an output) when it failed.
enum class FileUse { Read, Write };

// How a file is named in messages: "-" is standard input or output; any other name as ShownText
// shows it, so that a name holding a line end cannot forge a line of its own.
std::string InputDisplayName(const std::string& name);
std::string OutputDisplayName(const std::string& name);

// An I/O error with the name of the file it happened to.
class NamedInOutError : public EInOutError {
 public:
  NamedInOutError(std::string name, const EInOutError& error, FileUse use)
      : EInOutError(error.Code(), error.SystemError()), name_(std::move(name)), use_(use) {}
  // The name as given, for a face that hands it on (Python's OSError.filename).
  const std::string& Name() const { return name_; }
  // The name as messages show it.
  std::string DisplayName() const { return use_ == FileUse::Read ? InputDisplayName(name_) : OutputDisplayName(name_); }
  FileUse Use() const { return use_; }

 private:
  std::string name_;
  FileUse use_;
};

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
