/*
 * Checks when a message is shown with a full stop added: this depends on its last character alone,
 * whose code must lie above that of the full stop, 0x2E.
 */
#include "error_display.h"

#include <gtest/gtest.h>

namespace identity {
namespace {

TEST(ErrorDisplayTest, AppendsAFullStopAfterCharactersAbovePoint) {
  // The slash, 0x2F, is the lowest code to get one, while the hyphen, 0x2D, and the full stop
  // itself do not. The byte 0xE9 counts as above, so it must not be compared as a negative char.
  // An empty message has no last character and stays empty.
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

}  // namespace
}  // namespace identity
