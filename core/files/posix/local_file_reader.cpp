#include "local_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "in_out_error.h"
#include "posix_io_codes.h"
#include "unique_fd.h"

namespace identity {

namespace {

class LocalFileSource : public ByteSource {
 public:
  LocalFileSource(UniqueFd fd, std::string name) : fd_(std::move(fd)), name_(std::move(name)) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t got = ::read(fd_.Get(), buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) ThrowIoError(errno, name_);
    }
  }

 private:
  UniqueFd fd_;
  std::string name_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenLocalFileForReading(const std::string& name) {
  RejectWildcards(name);
  // Not blocking, so that a named pipe that no program writes cannot hang the open; it then
  // reads as an empty text. Reads block as usual.
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) ThrowIoError(errno, name);
  if (::fcntl(fd.Get(), F_SETFL, 0) != 0) ThrowIoError(errno, name);
  // Opening a folder for reading succeeds here; a folder is no text file.
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) ThrowIoError(errno, name);
  if (S_ISDIR(info.st_mode)) throw EInOutError(io_code::kAccessDenied);
  return std::make_unique<LocalFileSource>(std::move(fd), name);
}

}  // namespace identity
