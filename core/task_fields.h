#pragma once

#include <string>

namespace identity {

// The window's fields as the commands see them: the three file names and the result line.
class TaskFields {
 public:
  virtual ~TaskFields() = default;
  virtual std::string Edit1Text() const = 0;  // split 1 file name
  virtual std::string Edit2Text() const = 0;  // split 2 file name
  virtual std::string Edit7Text() const = 0;  // results file name
  virtual void SetEdit1Text(const std::string& text) = 0;
  virtual void SetEdit2Text(const std::string& text) = 0;
  virtual void SetEdit7Text(const std::string& text) = 0;
  virtual void SetLabel6Caption(const std::string& caption) = 0;
};

// What an identity run needs from its host besides the fields: the message box that reports
// splits of different sizes, and the end of the program that follows it.
class IdentityHost : public TaskFields {
 public:
  // Returns once the user has dismissed the message.
  virtual void ShowMessage(const std::string& text) = 0;
  // Asks the program to end with exit code 0; the run returns at once and does nothing more.
  virtual void EndProgram() = 0;
};

}  // namespace identity
