/*
 * Creates, inspects and marks files by direct POSIX calls, through one shared object that holds no
 * state. A failed open, status call or read goes to ThrowIoError with its errno, save two outcomes
 * that are ordinary answers: a name already taken at creation, and no entry at all when a mark is
 * asked for. A glance opens the file and reads its first bytes, while marks work from the status
 * of a name without opening it.
 */
#include "core/files/posix/local_private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/files/posix/file_paths.h"
#include "core/files/posix/posix_io_codes.h"
#include "core/files/posix/unique_fd.h"

namespace identity {

namespace {

class LocalPrivateFileAccess : public PrivateFileAccess {
 public:
  bool CreatePrivate(const std::string& name) const override {
    // The mode is given to open itself, so that the file is never readable by others, even for a moment.
    const UniqueFd made(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (made.IsOpen()) return true;
    // O_EXCL joins the check and the creation in one step, so of two processes making the same
    // name just one gets true. A link counts as an existing name even when it leads nowhere.
    if (errno == EEXIST) return false;
    ThrowIoError(errno, name);
  }

  FileGlance Glance(const std::string& name, std::size_t headBytes) const override {
    // Not blocking: a named pipe put in the file's place is refused, not waited on.
    const UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) ThrowIoError(errno, name);
    struct stat status {};
    // Asked of the descriptor, not the name, so that type, mode and owner belong to the very file
    // whose bytes are read below.
    if (::fstat(fd.Get(), &status) != 0) ThrowIoError(errno, name);
    FileGlance glance;
    if (!S_ISREG(status.st_mode)) return glance;
    glance.regular = true;
    glance.permissions = status.st_mode & 07777;
    glance.ownedByUser = status.st_uid == ::geteuid();
    glance.writable = ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
    glance.head.resize(headBytes);
    std::size_t got = 0;
    // A read may return less than asked. With headBytes 16 and a 10-byte file, one read may give
    // 10 and the next 0, which ends the loop; head is then cut to 10.
    while (got < headBytes) {
      const ssize_t read = ::read(fd.Get(), glance.head.data() + got, headBytes - got);
      if (read == 0) break;
      if (read > 0) {
        got += static_cast<std::size_t>(read);
      } else if (errno != EINTR) {
        ThrowIoError(errno, name);
      }
    }
    glance.head.resize(got);
    return glance;
  }

  std::optional<FileMark> Mark(const std::string& name) const override {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
      // Only a missing entry gives nothing; a path that runs through a non-folder (ENOTDIR) still
      // throws.
      if (errno == ENOENT) return std::nullopt;
      ThrowIoError(errno, name);
    }
    return MarkOf(name, status);
  }

  FileMark MarkOfFolder(const std::string& name) const override {
    const std::string folder = FolderOf(name) + "/.";  // "/." follows a folder that is a link
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) ThrowIoError(errno, folder);
    return MarkOf(folder, status);
  }

 private:
  static FileMark MarkOf(const std::string& name, const struct stat& status) {
    FileMark mark;
    mark.regular = S_ISREG(status.st_mode);
    mark.permissions = status.st_mode & 07777;
    mark.ownedByUser = status.st_uid == ::geteuid();
    mark.ownedByAdmin = status.st_uid == 0;
    mark.writable = ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
    return mark;
  }
};

}  // namespace

const PrivateFileAccess& LocalPrivateFiles() {
  static const LocalPrivateFileAccess files;
  return files;
}

}  // namespace identity
