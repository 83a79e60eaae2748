#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace identity {

// One line of CSV (RFC 4180): a field holding a comma, a double quote, CR or LF stands in double
// quotes, with its double quotes doubled; bytes are written as they are. The line ends with LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace identity
