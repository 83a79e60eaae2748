#pragma once

#include <string>
#include <vector>

namespace identity::test {

// The lines of a CSV text (RFC 4180, LF line ends) split into fields, quotes undone.
std::vector<std::vector<std::string>> CsvRows(const std::string& text);

}  // namespace identity::test
