#pragma once

#include <string>

namespace identity {

// The shortest decimal text that reads back as exactly this double, as the JSON output writes it.
std::string ShortestText(double value);

}  // namespace identity
