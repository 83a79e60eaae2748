#pragma once

#include <string>

#include "core/files/byte_stream.h"
#include "core/files/posix/pending_temporary_files.h"
#include "core/files/posix/unique_fd.h"

namespace identity {

// Writes the file itself: pipes, sockets, devices, and files that a rename would cut loose.
class InPlaceFileSink : public ByteSink {
 public:
  InPlaceFileSink(UniqueFd fd, std::string name, bool characterDevice)
      : fd_(std::move(fd)), name_(std::move(name)), characterDevice_(characterDevice) {}

  void Write(const char* bytes, std::size_t count) override;
  void Commit() override;
  bool IsCharacterDevice() const override { return characterDevice_; }

 private:
  UniqueFd fd_;
  std::string name_;
  bool characterDevice_;
};

// Writes a temporary file beside the target and renames it over the target at Commit; destroyed
// uncommitted, or interrupted by a signal in a program that asked for it, it removes the temporary
// file.
class ReplacingFileSink : public ByteSink {
 public:
  ReplacingFileSink(UniqueFd fd, std::string temporaryName, std::string target)
      : fd_(std::move(fd)),
        temporaryName_(std::move(temporaryName)),
        target_(std::move(target)),
        pending_(temporaryName_) {}
  ~ReplacingFileSink() override;

  int Fd() const { return fd_.Get(); }
  void Write(const char* bytes, std::size_t count) override;
  void Commit() override;

 private:
  UniqueFd fd_;
  std::string temporaryName_;
  std::string target_;
  PendingTemporaryFile pending_;
  bool committed_ = false;
};

}  // namespace identity
