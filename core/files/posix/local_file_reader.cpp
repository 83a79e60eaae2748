#include "core/files/posix/local_file_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/files/in_out_error.h"
#include "core/files/posix/posix_io_codes.h"
#include "core/files/posix/unique_fd.h"

namespace identity {

namespace {

class LocalFileSource : public ByteSource {
 public:
  LocalFileSource(UniqueFd fd, std::string name, bool namedPipe, bool regular)
      : fd_(std::move(fd)), name_(std::move(name)), awaitingWriter_(namedPipe), regular_(regular) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (awaitingWriter_) AwaitWriter();
    for (;;) {
      const ssize_t got = ::read(fd_.Get(), buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) ThrowIoError(errno, name_);
    }
  }
  bool Reopenable() const override { return regular_; }

 private:
  // A named pipe that no program has opened for writing yet reads as at its end: wait, as any
  // reader does, until it holds bytes or a writer has come and gone. Bytes that a finished writer
  // left are there at once.
  void AwaitWriter() {
    pollfd ready{.fd = fd_.Get(), .events = POLLIN, .revents = 0};
    while (::poll(&ready, 1, -1) < 0)
      if (errno != EINTR) ThrowIoError(errno, name_);
    if (::fcntl(fd_.Get(), F_SETFL, 0) != 0) ThrowIoError(errno, name_);  // from here reads wait for the writer
    awaitingWriter_ = false;
  }

  UniqueFd fd_;
  std::string name_;
  bool awaitingWriter_;
  bool regular_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenLocalFileForReading(const std::string& name) {
  RejectWildcards(name);
  // Not blocking: a blocking open of a named pipe waits for a writer even when the pipe still
  // holds what a finished writer sent. Its first read waits instead, where waiting is due.
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) ThrowIoError(errno, name);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) ThrowIoError(errno, name);
  // Opening a folder for reading succeeds here; a folder is no text file.
  if (S_ISDIR(info.st_mode)) throw EInOutError(io_code::kAccessDenied, EISDIR);
  const bool namedPipe = S_ISFIFO(info.st_mode);
  if (!namedPipe && ::fcntl(fd.Get(), F_SETFL, 0) != 0) ThrowIoError(errno, name);
  return std::make_unique<LocalFileSource>(std::move(fd), name, namedPipe, S_ISREG(info.st_mode));
}

}  // namespace identity
