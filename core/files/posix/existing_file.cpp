#include "core/files/posix/existing_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files/posix/posix_io_codes.h"

namespace identity {

namespace {

// A socket cannot be opened like a file (one this process holds is written through its
// descriptor); one bound to a name in the file system is connected to.
UniqueFd ConnectSocket(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return UniqueFd();
  }
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.IsOpen() && ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int err = errno;
    fd.Reset();
    errno = err;
  }
  return fd;
}

}  // namespace

UniqueFd OpenExistingForWriting(const std::string& name, struct stat& info) {
  // Non-blocking, so that a FIFO without a reader cannot hang the open.
  UniqueFd fd(::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) {
    const int err = errno;
    if (err == ENOENT) return fd;
    if (err == ENXIO && ::stat(name.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
      fd = ConnectSocket(name);
      if (fd.IsOpen()) return fd;
      ThrowIoError(errno, name);
    }
    ThrowIoError(err, name);
  }
  // The writes wait as usual; a write that would fail for not waiting must not be left to happen.
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowIoError(errno, name);
  if (::fstat(fd.Get(), &info) != 0) ThrowIoError(errno, name);
  return fd;
}

}  // namespace identity
