#pragma once

#include <string>
#include <vector>

#include "core/files/input_text_file.h"

namespace identity::test {

// Hands out the record keys of a split text one at a time, a byte at a time. A key is everything
// from the start of its record up to and including the first space, or its first 1001 bytes; it
// may run over line ends. After a key the rest of the line in which it stopped is skipped.
class SplitKeyReader {
 public:
  static constexpr std::size_t kMaxKeyLength = 1001;

  explicit SplitKeyReader(InputTextFile& text) : text_(text) {}

  // Every text has at least one record, even an empty one. Skips the rest of the line of the
  // key handed out last, so a failure there comes after that key was taken.
  bool HasNext();
  std::string NextKey();

 private:
  InputTextFile& text_;
  bool lineOpen_ = false;
  bool done_ = false;
};

// The keys of a split text, read byte by byte exactly as the rules say: the reference that the
// block scanners are checked against.
std::vector<std::string> ReferenceKeys(const std::string& text);

// A record as the rules read it: its key, and the rest of the line in which the key stopped, up to
// its LF or the end of the text, without one CR before the LF.
struct ReferenceRecord {
  std::string key;
  std::string rest;
  bool operator==(const ReferenceRecord&) const = default;
};

std::vector<ReferenceRecord> ReferenceRecords(const std::string& text);

}  // namespace identity::test
