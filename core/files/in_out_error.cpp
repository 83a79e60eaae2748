#include "core/files/in_out_error.h"

namespace identity {

namespace {

const char* MessageOfItsOwn(int code) {
  switch (code) {
    case io_code::kFileNotFound:
      return "File not found";
    case io_code::kInvalidFilename:
      return "Invalid filename";
    case io_code::kTooManyOpenFiles:
      return "Too many open files";
    case io_code::kAccessDenied:
      return "File access denied";
    case io_code::kReadBeyondEnd:
      return "Read beyond end of file";
    case io_code::kDiskFull:
      return "Disk full";
    case io_code::kInvalidNumericInput:
      return "Invalid numeric input";
    default:
      return nullptr;
  }
}

}  // namespace

std::string InOutErrorMessage(int code) {
  const char* own = MessageOfItsOwn(code);
  return own != nullptr ? own : "I/O error " + std::to_string(code);
}

bool HasMessageOfItsOwn(int code) { return MessageOfItsOwn(code) != nullptr; }

EInOutError::EInOutError(int code, int systemError)
    : std::runtime_error(InOutErrorMessage(code)), code_(code), systemError_(systemError) {}

}  // namespace identity
