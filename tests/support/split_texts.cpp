#include "tests/support/split_texts.h"

namespace identity::test {

namespace {

const std::string kEnd26(1, '\x1a');
const std::string kLetters1500(1500, 'L');
const std::string kLetters1000(1000, 'L');

}  // namespace

const std::vector<KeyCase>& KeyRuleCases() {
  static const std::vector<KeyCase> cases{
      {"CrLfLines", "+ab CCO\r\n-cd CCN\r\n", {"+ab ", "-cd "}},
      {"LfLines", "+ab CCO\n-cd CCN\n", {"+ab ", "-cd "}},
      {"LastLineWithoutLineEnd", "+ab CCO\r\n-cd CCN", {"+ab ", "-cd "}},
      {"KeyRunsOverALineWithoutSpace", "+ab\r\n-cd CCN\r\n", {"+ab\r\n-cd "}},
      {"LongLineIsCutAt1001Bytes", kLetters1500 + " tail\r\n+x y\r\n", {std::string(1001, 'L'), "+x "}},
      {"SpaceAsByte1001EndsTheKey", kLetters1000 + " tail\r\n", {kLetters1000 + " "}},
      {"LineStartingWithSpace", " abc\r\n", {" "}},
      {"EmptyLineJoinsTheNextLine", "+a b\r\n\r\n-c d\r\n", {"+a ", "\r\n-c "}},
      {"TrailingEmptyLineMakesARecordOfEndBytes", "+a b\r\n\r\n", {"+a ", "\r\n" + std::string(999, '\x1a')}},
      {"EmptyFile", "", {std::string(1001, '\x1a')}},
      {"FirstByteIs26", kEnd26 + "+a b\r\n", {std::string(1001, '\x1a')}},
      {"Byte26EndsTheText", "+a b\r\n" + kEnd26 + "-c d\r\n", {"+a "}},
      {"LoneCrEndsNoLine", "+a b\r-c d\r*e f\r", {"+a "}},
      {"KeyStopsAt26InsideALine", "+abc" + kEnd26, {"+abc" + std::string(997, '\x1a')}},
  };
  return cases;
}

std::string OrdinaryRecords(int count, const std::string& lineEnd) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(1, "+-#*x"[i % 5]) + std::to_string(i) + " CC(=O)O" + lineEnd;
  return text;
}

std::string RandomSplitText(std::mt19937& random) {
  const std::string alphabet = "+-#*x  \n\r\x1a";
  std::string text;
  const int lines = std::uniform_int_distribution<int>(0, 40)(random);
  for (int line = 0; line < lines; ++line) {
    const int shape = std::uniform_int_distribution<int>(0, 9)(random);
    if (shape < 6) {
      text += OrdinaryRecords(1, shape % 2 ? "\n" : "\r\n");
      continue;
    }
    // Shape 9 is a long line without a space, near the key's length limit.
    const int length = shape == 9 ? std::uniform_int_distribution<int>(900, 1100)(random)
                                  : std::uniform_int_distribution<int>(0, 80)(random);
    for (int i = 0; i < length; ++i) {
      char byte = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
      if (byte == '\x1a' && random() % 8 != 0) byte = 'y';  // rare, so that most texts go on after the awkward parts
      text += shape == 9 && byte != '\x1a' ? 'Z' : byte;
    }
  }
  return text;
}

}  // namespace identity::test
