#pragma once

#include <QString>
#include <functional>

#include "ui/message_presenter.h"

namespace identity {

// Runs one command of the window. An error that leaves the command ends it there and is shown
// in an error box: the application title as caption, the message with its full stop; a failed
// allocation and an exception of no known kind get messages of their own. Nothing the command
// did is undone, and no exception reaches Qt.
void RunCommand(const std::function<void()>& command, MessagePresenter& messages, const QString& caption);

}  // namespace identity
