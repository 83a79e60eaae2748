#include "core/files/posix/posix_io_codes.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/files/in_out_error.h"
#include "core/files/posix/file_paths.h"

namespace identity {

namespace {

bool ParentFolderExists(const std::string& name) {
  struct stat info {};
  return stat(FolderOf(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// How this system's failures become I/O result codes:
//   ENOENT, the file's folder present ................ 2   "File not found"
//   ENOENT with a folder on the path missing, ENOTDIR  3   "Invalid filename"
//   EMFILE, ENFILE ................................... 4   "Too many open files"
//   EACCES, EPERM, EROFS, EISDIR (and a folder opened
//   for reading, checked by the reader) .............. 5   "File access denied"
//   ENOSPC, EFBIG, EDQUOT ............................ 112 "I/O error 112"
//   ENAMETOOLONG ..................................... 206 "I/O error 206"
//   a name holding '*' or '?' (RejectWildcards) ...... 123 "I/O error 123"
//   an empty split / results file name (the callers) . 6 / 105
//   anything else .................................... 1000 + errno, "I/O error 10nn"
int IoCodeFromErrno(int err, const std::string& name) {
  switch (err) {
    case ENOENT:
      return ParentFolderExists(name) ? io_code::kFileNotFound : io_code::kInvalidFilename;
    case ENOTDIR:
      return io_code::kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return io_code::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return io_code::kAccessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return io_code::kDeviceFull;
    case ENAMETOOLONG:
      return io_code::kNameTooLong;
    default:
      return io_code::kOtherErrnoBase + err;
  }
}

void ThrowIoError(int err, const std::string& name) { throw EInOutError(IoCodeFromErrno(err, name), err); }

void RejectWildcards(const std::string& name) {
  if (name.find_first_of("*?") != std::string::npos) throw EInOutError(io_code::kInvalidName);
}

}  // namespace identity
