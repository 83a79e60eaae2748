#pragma once

#include <stdexcept>
#include <string>

namespace identity {

// I/O result codes that the program raises itself or maps operating-system failures onto.
namespace io_code {
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNoStandardInput = 6;
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kNoStandardOutput = 105;
inline constexpr int kInvalidNumericInput = 106;
inline constexpr int kDeviceFull = 112;
inline constexpr int kInvalidName = 123;
inline constexpr int kNameTooLong = 206;
// Any other operating-system failure: this base plus errno, so it never looks like a code above.
inline constexpr int kOtherErrnoBase = 1000;
}  // namespace io_code

// The message shown for an I/O result code.
std::string InOutErrorMessage(int code);

// Whether that message is a text of its own, not just "I/O error %d".
bool HasMessageOfItsOwn(int code);

// The error every failing file operation raises. `systemError`, the operating system's error
// number behind the code (0 when there is none), lets a caller say more than the code does.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code, int systemError = 0);
  int Code() const noexcept { return code_; }
  int SystemError() const noexcept { return systemError_; }

 private:
  int code_;
  int systemError_;
};

}  // namespace identity
