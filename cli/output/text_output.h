#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "file_access.h"

namespace identity {

// Text output of a command-line mode to the named file (or "-", standard output), written out in
// large pieces that end where a Write ended, so standard output never holds half a line. The named
// file is replaced only at Finish.
class TextOutput {
 public:
  TextOutput(const FileAccess& files, const std::string& name);

  void Write(std::string_view text);
  void Finish();

 private:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  std::unique_ptr<ByteSink> sink_;
  std::string pending_;
};

// Writes `text` as the whole content of the named file (or standard output).
void WriteWholeOutput(const FileAccess& files, const std::string& name, std::string_view text);

}  // namespace identity
