#include "tests/support/reference_task_reader.h"

#include <algorithm>

namespace identity::test {

std::array<std::string, 3> ReferenceTaskLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::array<std::string, 3> lines;
  for (std::string& line : lines) {
    const std::size_t lineEnd = std::min(bytes.find('\n'), bytes.size());
    line.assign(bytes.substr(0, lineEnd));
    std::erase(line, '\r');
    bytes.remove_prefix(std::min(lineEnd + 1, bytes.size()));
  }
  return lines;
}

}  // namespace identity::test
