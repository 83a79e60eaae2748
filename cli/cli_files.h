#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "file_access.h"
#include "in_out_error.h"
#include "progress_counters.h"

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

// The files of a command line: "-" is standard input for reading and standard output for writing;
// every failure names its file; every byte read counts towards the progress.
class CliFiles : public FileAccess {
 public:
  CliFiles(const FileAccess& files, std::istream& in, std::ostream& out, ProgressCounters& progress)
      : files_(files), in_(in), out_(out), progress_(progress) {}

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override;
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override;
  std::optional<std::vector<std::string>> FolderEntries(const std::string& name) const override;

 private:
  const FileAccess& files_;
  std::istream& in_;
  std::ostream& out_;
  ProgressCounters& progress_;
};

}  // namespace identity
