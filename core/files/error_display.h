#pragma once

#include <string>

namespace identity {

// The text an error box shows for an error message: a full stop is appended unless the
// message is empty or already ends in a character at or below '.' (such as '.', ' ', '!', ',' or ')').
std::string ErrorDisplayText(const std::string& message);

// The message of the exception being handled, for a guard that lets nothing through: a failed
// allocation and an exception of no known kind get messages of their own. Call only in a handler.
std::string CurrentErrorMessage();

}  // namespace identity
