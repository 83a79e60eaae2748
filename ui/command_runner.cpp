#include "command_runner.h"

#include <exception>

#include "error_display.h"
#include "text_bytes.h"

namespace identity {

void RunCommand(const std::function<void()>& command, MessagePresenter& messages, const QString& caption) {
  try {
    command();
  } catch (const std::exception& error) {
    messages.Show(caption, FromBytes(ErrorDisplayText(error.what())), MessageIcon::Error);
  }
}

}  // namespace identity
