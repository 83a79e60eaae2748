#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/files/file_access.h"

namespace identity {

// Text output of a command-line mode to the named file (or "-", standard output). Standard output
// takes it in large pieces that end where a Write ended, so it never holds half a line. A named
// file is opened only at Finish, so that a mode that fails before leaves it as it was: one that
// is written in place is emptied when it is opened.
class TextOutput {
 public:
  TextOutput(const FileAccess& files, std::string name) : files_(files), name_(std::move(name)) {}

  void Write(std::string_view text);
  void Finish();

 private:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  void WritePending();

  const FileAccess& files_;
  std::string name_;
  std::unique_ptr<ByteSink> sink_;
  std::string pending_;
};

// Writes `text` as the whole content of the named file (or standard output).
void WriteWholeOutput(const FileAccess& files, const std::string& name, std::string_view text);

}  // namespace identity
