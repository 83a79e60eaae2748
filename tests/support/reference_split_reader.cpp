#include "tests/support/reference_split_reader.h"

#include "tests/support/fakes.h"

namespace identity::test {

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

std::vector<std::string> ReferenceKeys(const std::string& text) {
  StringSource source(text);
  InputTextFile input(source);
  SplitKeyReader reader(input);
  std::vector<std::string> keys;
  while (reader.HasNext()) keys.push_back(reader.NextKey());
  return keys;
}

std::vector<ReferenceRecord> ReferenceRecords(const std::string& text) {
  StringSource source(text);
  InputTextFile input(source);
  SplitKeyReader reader(input);
  std::vector<ReferenceRecord> records;
  while (reader.HasNext()) {
    ReferenceRecord record{reader.NextKey(), ""};
    while (!input.AtEnd() && input.PeekChar() != '\n') record.rest.push_back(static_cast<char>(input.NextChar()));
    if (!record.rest.empty() && record.rest.back() == '\r' && !input.AtEnd()) record.rest.pop_back();
    records.push_back(record);
  }
  return records;
}

}  // namespace identity::test
