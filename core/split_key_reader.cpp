#include "split_key_reader.h"

namespace identity {

std::string SplitKeyReader::NextKey() {
  std::string key;
  char byte = 0;
  do {
    byte = static_cast<char>(text_.NextChar());
    key.push_back(byte);
  } while (byte != ' ' && key.size() < kMaxKeyLength);
  lineOpen_ = true;
  return key;
}

bool SplitKeyReader::HasNext() {
  if (lineOpen_) {
    text_.SkipLine();
    lineOpen_ = false;
    done_ = text_.AtEnd();
  }
  return !done_;
}

}  // namespace identity
