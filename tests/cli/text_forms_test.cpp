#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/render/csv_text.h"
#include "core/render/escaped_text.h"
#include "core/render/measure_text.h"
#include "core/render/xml_text.h"
#include "tests/support/csv_fields.h"

namespace identity {
namespace {

TEST(EscapedTextTest, KeysOnOneLine) {
  struct Case {
    std::string bytes;
    bool quoted;
    std::string text;
  };
  const std::vector<Case> cases{
      {"+12 ", true, "\"+12 \""},
      {"+a\r\n-b ", true, "\"+a\\r\\n-b \""},
      {"\t\"\\", true, "\"\\t\\\"\\\\\""},
      {"\"", false, "\\\""},
      {std::string("\x1a\x00\x7f\xe9", 4), false, "\\x1A\\x00\\x7F\\xE9"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapedText(c.bytes, c.quoted), c.text);
}

// Four decimals; a value that rounds to zero has no sign, from whichever side it comes.
TEST(MeasureTextTest, KappaAndJaccardWithFourDecimals) {
  struct Case {
    std::optional<double> value;
    std::string kappa, jaccard;
  };
  const std::vector<Case> cases{
      {0.019963702359346643, "0.0200", "0.0200"},
      {-0.00004, "0.0000", "0.0000"},
      {-1e-300, "0.0000", "0.0000"},
      {-0.0, "0.0000", "0.0000"},
      {0.00004, "0.0000", "0.0000"},
      {-0.00006, "-0.0001", "-0.0001"},
      {-0.25, "-0.2500", "-0.2500"},
      {1.0, "1.0000", "1.0000"},
      {std::nullopt, "undefined", "n/a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KappaText(c.value), c.kappa) << c.kappa;
    EXPECT_EQ(JaccardText(c.value), c.jaccard) << c.jaccard;
  }
}

TEST(CsvLineTest, QuotesOnlyWhatNeedsItAndReadsBack) {
  const std::vector<std::string> fields{"plain", "a,b", "say \"hi\"", "two\r\nlines", "", "\xe9"};
  const std::string line = CsvLine(fields);
  EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",,\xe9\n");
  EXPECT_EQ(test::CsvRows(line), std::vector<std::vector<std::string>>{fields});
}

TEST(XmlTextTest, EntitiesAndInvalidBytes) {
  struct Case {
    std::string bytes, text;
  };
  const std::vector<Case> cases{
      {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},  // valid UTF-8 stays
      {"caf\xe9", "caf\xef\xbf\xbd"},                                                              // a Latin-1 byte
      {"\xc3", "\xef\xbf\xbd"},                                  // a sequence cut short
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                  // an overlong form
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"a\rb\x1a",
       "a\xef\xbf\xbd"
       "b\xef\xbf\xbd"},  // control bytes
  };
  for (const Case& c : cases) EXPECT_EQ(XmlText(c.bytes), c.text);
}

}  // namespace
}  // namespace identity
