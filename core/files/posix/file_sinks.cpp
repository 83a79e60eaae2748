/*
 * Holds two ways of writing a file: straight into it, or into a temporary one renamed over the
 * target at Commit. Both go through WriteAll and CloseChecked, so failed writes and closes raise
 * errors in either.
 */
#include "core/files/posix/file_sinks.h"

#include <unistd.h>

#include <cerrno>

#include "core/files/posix/posix_io_codes.h"

namespace identity {

namespace {

// write may take fewer bytes than asked: of 100 it may take 60, and the loop then sends the other
// 40.
void WriteAll(int fd, const char* bytes, std::size_t count, const std::string& name) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowIoError(errno, name);
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void CloseChecked(UniqueFd& fd, const std::string& name) {
  if (::close(fd.Release()) != 0) ThrowIoError(errno, name);
}

}  // namespace

void InPlaceFileSink::Write(const char* bytes, std::size_t count) { WriteAll(fd_.Get(), bytes, count, name_); }

void InPlaceFileSink::Commit() { CloseChecked(fd_, name_); }

ReplacingFileSink::~ReplacingFileSink() {
  if (!committed_) {
    fd_.Reset();
    ::unlink(temporaryName_.c_str());
  }
}

void ReplacingFileSink::Write(const char* bytes, std::size_t count) { WriteAll(fd_.Get(), bytes, count, target_); }

void ReplacingFileSink::Commit() {
  // The data must be on disk before the name points at it, or a crash could leave an empty file.
  if (::fsync(fd_.Get()) != 0) ThrowIoError(errno, target_);
  CloseChecked(fd_, target_);
  if (::rename(temporaryName_.c_str(), target_.c_str()) != 0) ThrowIoError(errno, target_);
  // Set only after the rename, so that a failure in any step above leaves the destructor to remove
  // the temporary file.
  committed_ = true;
  pending_.Forget();
}

}  // namespace identity
