#include "ui/command_runner.h"

#include <string>

#include "core/files/error_display.h"
#include "ui/text_bytes.h"

namespace identity {

void RunCommand(const std::function<void()>& command, MessagePresenter& messages, const QString& caption) {
  std::string message;
  try {
    command();
    return;
  } catch (...) {
    message = CurrentErrorMessage();  // nothing thrown under a click may reach Qt's event loop
  }
  // Shown once the handler has let go of the error, so the box's event loop runs without it.
  messages.Show(caption, FromBytes(ErrorDisplayText(message)), MessageIcon::Error);
}

}  // namespace identity
