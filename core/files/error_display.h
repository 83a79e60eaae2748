#pragma once

#include <string>

namespace identity {

// The text an error box shows for an error message: a full stop is appended unless the
// message is empty or already ends in a character at or below '.' (such as '.', ' ', '!', ',' or ')').
std::string ErrorDisplayText(const std::string& message);

}  // namespace identity
