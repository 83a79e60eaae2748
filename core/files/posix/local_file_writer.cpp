#include "core/files/posix/local_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/files/posix/existing_file.h"
#include "core/files/posix/file_paths.h"
#include "core/files/posix/file_sinks.h"
#include "core/files/posix/posix_io_codes.h"
#include "core/files/posix/temporary_file.h"

namespace identity {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The opened file itself; a regular file is emptied first.
std::unique_ptr<ByteSink> WriteInPlace(UniqueFd fd, const struct stat& info, const std::string& name) {
  if (S_ISREG(info.st_mode) && ::ftruncate(fd.Get(), 0) != 0) ThrowIoError(errno, name);
  return std::make_unique<InPlaceFileSink>(std::move(fd), name, S_ISCHR(info.st_mode));
}

}  // namespace

// Whether to replace the file by a rename or to write it in place; the file work itself is in
// the files included above.
std::unique_ptr<ByteSink> CreateLocalFileReplacing(const std::string& name) {
  RejectWildcards(name);
  struct stat info {};
  // A descriptor we were given is written where it stands, so that "> file" or ">> log" keeps
  // what the file held before, as it would for any program writing to its standard output.
  if (const int held = HeldDescriptor(name); held >= 0) {
    UniqueFd copy(::fcntl(held, F_DUPFD_CLOEXEC, 0));
    if (!copy.IsOpen() || ::fstat(copy.Get(), &info) != 0) ThrowIoError(errno, name);
    return std::make_unique<InPlaceFileSink>(std::move(copy), name, S_ISCHR(info.st_mode));
  }
  UniqueFd existing = OpenExistingForWriting(name, info);
  // Pipes, terminals, sockets and devices have nothing to rename, and a file's other links would
  // keep the old text.
  if (existing.IsOpen() && (!S_ISREG(info.st_mode) || info.st_nlink > 1))
    return WriteInPlace(std::move(existing), info, name);

  const std::string target = FollowSymbolicLinks(name);
  struct stat targetInfo {};
  // A name under /proc that reaches a deleted or hidden file gives no path a rename could use.
  if (existing.IsOpen() && (::stat(target.c_str(), &targetInfo) != 0 || !SameFile(info, targetInfo)))
    return WriteInPlace(std::move(existing), info, name);

  TemporaryFile temporary = CreateTemporaryFile(FolderOf(target), existing.IsOpen() ? 0600 : 0666);
  if (!temporary.fd.IsOpen()) {
    // A folder that takes no new file may still let us change the file itself.
    if (existing.IsOpen() && (temporary.error == EACCES || temporary.error == EPERM))
      return WriteInPlace(std::move(existing), info, name);
    ThrowIoError(temporary.error, target);
  }
  // From here the sink removes the temporary file unless it is committed.
  auto sink = std::make_unique<ReplacingFileSink>(std::move(temporary.fd), temporary.name, target);
  if (existing.IsOpen()) {
    struct stat made {};
    if (::fstat(sink->Fd(), &made) != 0) ThrowIoError(errno, target);
    // The new file would belong to the writer: another user's or group's file keeps its owner.
    if (made.st_uid != info.st_uid || made.st_gid != info.st_gid) {
      sink.reset();
      return WriteInPlace(std::move(existing), info, name);
    }
    if (::fchmod(sink->Fd(), info.st_mode & 07777) != 0) ThrowIoError(errno, target);
  }
  return sink;
}

}  // namespace identity
