#pragma once

#include "core/words/worded_file_error.h"

namespace identity {

// A file that could be read but does not hold what its form needs: a table without its label
// column, a set label that maps to no set, a cut gzip stream, JSON that does not parse. It names
// the file, as given, and says what is wrong and where.
class FileFormatError : public WordedFileError {
 public:
  using WordedFileError::WordedFileError;
};

}  // namespace identity
