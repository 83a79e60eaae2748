#include "core/files/input_text_file.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace identity {
namespace {

using test::StringSource;

TEST(InputTextFileTest, ReturnsEveryByteIncludingControlAndHighBytes) {
  const std::string bytes{"a\r\t\0\xff\n", 6};
  StringSource source(bytes);
  InputTextFile text(source);
  for (const char expected : bytes) EXPECT_EQ(text.NextChar(), static_cast<unsigned char>(expected));
  EXPECT_TRUE(text.AtEnd());
}

TEST(InputTextFileTest, EndOfTextRepeatsByte26WithoutReadingAgain) {
  StringSource source("x");
  InputTextFile text(source);
  EXPECT_EQ(text.NextChar(), 'x');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text.NextChar(), 26);
  EXPECT_EQ(source.Reads(), 2);  // one read for "x", one that found the end
}

TEST(InputTextFileTest, Byte26EndsTheTextAndNothingAfterItIsRead) {
  StringSource source(
      std::string("ab\x1a"
                  "cd"));
  InputTextFile text(source);
  EXPECT_EQ(text.NextChar(), 'a');
  EXPECT_EQ(text.NextChar(), 'b');
  EXPECT_TRUE(text.AtEnd());
  EXPECT_EQ(text.NextChar(), 26);
  EXPECT_EQ(text.NextChar(), 26);
  text.SkipLine();
  EXPECT_TRUE(text.AtEnd());
}

TEST(InputTextFileTest, ReadsThroughA128ByteBuffer) {
  StringSource source(std::string(300, 'z'));
  InputTextFile text(source);
  for (int i = 0; i < 300; ++i) text.NextChar();
  EXPECT_TRUE(text.AtEnd());
  EXPECT_EQ(source.Reads(), 4);  // 128 + 128 + 44, then the end
}

struct SkipLineCase {
  const char* name;
  std::string bytes;
  std::string restAfterSkip;  // what NextChar gives after one SkipLine
};

void PrintTo(const SkipLineCase& c, std::ostream* out) { *out << c.name; }

class SkipLineTest : public ::testing::TestWithParam<SkipLineCase> {};

TEST_P(SkipLineTest, ConsumesThroughTheNextLineFeed) {
  StringSource source(GetParam().bytes);
  InputTextFile text(source);
  text.SkipLine();
  std::string rest;
  while (!text.AtEnd()) rest.push_back(static_cast<char>(text.NextChar()));
  EXPECT_EQ(rest, GetParam().restAfterSkip);
}

INSTANTIATE_TEST_SUITE_P(Lines, SkipLineTest,
                         ::testing::Values(SkipLineCase{"Lf", "ab\ncd", "cd"}, SkipLineCase{"CrLf", "ab\r\ncd", "cd"},
                                           SkipLineCase{"LoneCrIsNoLineEnd", "ab\rcd\nef", "ef"},
                                           SkipLineCase{"NoLineEndAtAll", "abcd", ""},
                                           SkipLineCase{"StopsAtByte26", "ab\x1a\ncd", ""},
                                           SkipLineCase{"EmptyText", "", ""}),
                         [](const auto& info) { return info.param.name; });

TEST(InputTextFileTest, AFailingRefillRaisesTheError) {
  StringSource source(std::string(128, 'a'), 128, io_code::kAccessDenied);
  InputTextFile text(source);
  for (int i = 0; i < 128; ++i) text.NextChar();
  EXPECT_EQ(test::ErrorCodeOf([&] { text.NextChar(); }), io_code::kAccessDenied);
}

}  // namespace
}  // namespace identity
