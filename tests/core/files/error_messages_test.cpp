/*
 * Checks the text of file errors in two separate steps: how EInOutError turns a code into a
 * message, and how a message is closed with a full stop for display. Both go through a table of
 * inputs and expected texts.
 */
#include <gtest/gtest.h>

#include "core/files/error_display.h"
#include "core/files/in_out_error.h"

namespace identity {
namespace {

TEST(ErrorDisplayTest, AppendsAFullStopAfterCharactersAbovePoint) {
  // Digits and letters lie above the full stop in code and get one; space, exclamation mark,
  // closing bracket and comma lie below and leave the text as it is. The question mark, 0x3F, lies
  // above, which gives "Really?.".
  const std::vector<std::pair<std::string, std::string>> cases{{"File not found", "File not found."},
                                                               {"I/O error 123", "I/O error 123."},
                                                               {"Really?", "Really?."},
                                                               {"Done.", "Done."},
                                                               {"Trailing ", "Trailing "},
                                                               {"Wow!", "Wow!"},
                                                               {"(see above)", "(see above)"},
                                                               {"a,", "a,"},
                                                               {"", ""},
                                                               {"a-", "a-"},
                                                               {"a/", "a/."},
                                                               {"caf\xe9", "caf\xe9."}};
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorDisplayText(message), shown) << message;
}

TEST(InOutErrorTest, MessagesFollowTheCode) {
  // Codes 2 to 5, 100, 101 and 106 have words of their own. The others listed here fall back to
  // "I/O error" and the number, so 6 does although 5 does not.
  const std::vector<std::pair<int, std::string>> cases{{2, "File not found"},
                                                       {3, "Invalid filename"},
                                                       {4, "Too many open files"},
                                                       {5, "File access denied"},
                                                       {100, "Read beyond end of file"},
                                                       {101, "Disk full"},
                                                       {106, "Invalid numeric input"},
                                                       {6, "I/O error 6"},
                                                       {32, "I/O error 32"},
                                                       {112, "I/O error 112"},
                                                       {123, "I/O error 123"},
                                                       {1005, "I/O error 1005"}};
  for (const auto& [code, message] : cases) {
    const EInOutError error(code);
    EXPECT_EQ(error.Code(), code);
    // The std::string on the right makes this compare characters, where two C strings would be
    // compared as pointers.
    EXPECT_EQ(error.what(), message);
  }
}

}  // namespace
}  // namespace identity
