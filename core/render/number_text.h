#pragma once

#include <string>

namespace identity {

// The shortest decimal text that reads back as exactly this double, as the JSON output writes it.
std::string ShortestText(double value);
// Six significant digits, as a person reads a figure; "-" for NaN.
std::string SignificantText(double value);

}  // namespace identity
