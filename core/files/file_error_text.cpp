#include "core/files/file_error_text.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/files/error_display.h"
#include "core/words/shown_text.h"

namespace identity {

namespace {

// The operating system's error behind the code: carried with it, or for the codes that only
// stand for one, taken from the code.
int SystemErrorOf(const EInOutError& error) {
  if (error.SystemError() != 0) return error.SystemError();
  return error.Code() > io_code::kOtherErrnoBase ? error.Code() - io_code::kOtherErrnoBase : 0;
}

// The operating system's own words, without a capital: "no such device or address".
std::string SystemWords(int err) {
  std::string words = std::generic_category().message(err);
  if (!words.empty()) words.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(words.front())));
  return words;
}

}  // namespace

std::string FileErrorWords(const NamedInOutError& error) {
  const int err = SystemErrorOf(error);
  switch (err) {
    case ENOSPC:
      return "no space left on the device";
    case EFBIG:
      return "the file would outgrow the size limit";
    case EDQUOT:
      return "the disk quota is used up";
    case ENAMETOOLONG:
      return "the name is too long";
    case ENXIO:
      if (error.Use() == FileUse::Write) return "no program reads the pipe";
      break;
    case EPIPE:
      return "the program that read the pipe has gone";
    default:
      break;
  }
  if (err != 0) return SystemWords(err);
  switch (error.Code()) {
    case io_code::kDeviceFull:
      return "no space left on the device";
    case io_code::kNameTooLong:
      return "the name is too long";
    case io_code::kInvalidName:
      return "the name holds * or ?";
    default:
      return "";
  }
}

namespace {

// Why a name is no valid path, where the window's "Invalid filename" does not say: the folder
// that would hold the file is missing, or a name on the way is a file.
std::string PathWords(const NamedInOutError& error) {
  if (error.Code() != io_code::kInvalidFilename) return "";
  if (error.SystemError() == ENOTDIR) return "a name on its path is a file, not a folder";
  if (error.SystemError() != ENOENT) return "";
  const std::string folder = std::filesystem::path(error.Name()).parent_path().native();
  return "the folder " + ShownText(folder, kMostNameBytes) + " does not exist";
}

}  // namespace

std::string FileErrorText(const NamedInOutError& error) {
  if (error.SystemError() == EISDIR)
    return error.Use() == FileUse::Read ? "is a folder, not a split file." : "is a folder.";
  if (const std::string path = PathWords(error); !path.empty()) return error.what() + (" (" + path + ").");
  if (HasMessageOfItsOwn(error.Code())) return ErrorDisplayText(error.what());
  const std::string words = FileErrorWords(error);
  return words.empty() ? ErrorDisplayText(error.what()) : error.what() + (" (" + words + ").");
}

}  // namespace identity
