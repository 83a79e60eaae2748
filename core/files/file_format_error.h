#pragma once

#include <stdexcept>
#include <string>

#include "core/words/worded_message.h"

namespace identity {

// A file that could be read but does not hold what its form needs: a table without its label
// column, a set label that maps to no set, a cut gzip stream, JSON that does not parse. It names
// the file, as given, and says what is wrong and where; what() words the settings it names plainly,
// Message() lets a face word them its own way.
class FileFormatError : public std::runtime_error {
 public:
  FileFormatError(std::string file, const WordedMessage& message)
      : std::runtime_error(message.Text(PlainSettingWords)), file_(std::move(file)), message_(message) {}
  const std::string& File() const { return file_; }
  const WordedMessage& Message() const { return message_; }

 private:
  std::string file_;
  WordedMessage message_;
};

}  // namespace identity
