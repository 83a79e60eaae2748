#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "core/words/worded_message.h"

namespace identity {

// A failure that belongs to a file: the file, as given, and what is wrong with it; what() words the
// settings it names plainly, Message() lets a face word them its own way.
class WordedFileError : public std::runtime_error {
 public:
  WordedFileError(std::string file, const WordedMessage& message)
      : std::runtime_error(message.Text(PlainSettingWords)), file_(std::move(file)), message_(message) {}
  const std::string& File() const { return file_; }
  const WordedMessage& Message() const { return message_; }

 private:
  std::string file_;
  WordedMessage message_;
};

}  // namespace identity
