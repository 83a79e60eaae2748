#pragma once

#include <stdexcept>
#include <string>

namespace identity {

// A file that could be read but does not hold what its form needs: a table without its label
// column, a set label that maps to no set, a cut gzip stream, JSON that does not parse. It names
// the file, as given, and says what is wrong and where.
class FileFormatError : public std::runtime_error {
 public:
  FileFormatError(std::string file, const std::string& message) : std::runtime_error(message), file_(std::move(file)) {}
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

}  // namespace identity
