#include "core/files/gzip_source.h"

#include <gtest/gtest.h>

#include "core/files/file_format_error.h"
#include "tests/support/fakes.h"
#ifdef IDENTITY_HAVE_ZLIB
#include "tests/support/gzip_bytes.h"
#endif

namespace identity {
namespace {

#ifdef IDENTITY_HAVE_ZLIB

// What a GzipSource gives of `compressed`, in reads of `readSize`, or the error's message.
std::string Inflated(const std::string& compressed, std::size_t readSize, std::size_t chunk = 1 << 20) {
  GzipSource source(std::make_unique<test::StringSource>(compressed, chunk), "t.csv.gz");
  std::string text;
  std::string buffer(readSize, '\0');
  try {
    for (std::size_t got; (got = source.Read(buffer.data(), readSize)) > 0;) text.append(buffer, 0, got);
    EXPECT_EQ(source.Read(buffer.data(), readSize), 0u) << "the end stays the end";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "t.csv.gz");
    return std::string("error: ") + error.what();
  }
  return text;
}

std::string LongText() {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += std::to_string(i * 7919 % 100003) + ",train\n";
  return text;
}

TEST(GzipSourceTest, InflatesAsTheBytesAreAskedFor) {
  const std::string text = LongText();
  const std::string compressed = test::GzipBytes(text);
  for (const std::size_t readSize : {1, 7, 4096, 1 << 20}) EXPECT_EQ(Inflated(compressed, readSize, 13), text);
}

TEST(GzipSourceTest, ReadsMembersOneAfterTheOther) {
  EXPECT_EQ(Inflated(test::GzipBytes("a,b\n") + test::GzipBytes("") + test::GzipBytes("c,d\n"), 3), "a,b\nc,d\n");
}

TEST(GzipSourceTest, AStreamCutShortOrCorruptIsAnError) {
  const std::string compressed = test::GzipBytes(LongText());
  const std::string cut = "error: the gzip data is cut short";
  EXPECT_EQ(Inflated("", 64), cut);
  EXPECT_EQ(Inflated(compressed.substr(0, compressed.size() - 4), 64), cut) << "without its length";
  EXPECT_EQ(Inflated(compressed.substr(0, compressed.size() / 2), 64), cut);
  EXPECT_EQ(Inflated(compressed.substr(0, 5), 64), cut) << "in its header";
  std::string wrongCheck = compressed;
  wrongCheck[wrongCheck.size() - 6] ^= 1;
  EXPECT_EQ(Inflated(wrongCheck, 64), "error: the gzip data is corrupt (incorrect data check)");
  EXPECT_EQ(Inflated("id,split\n", 64), "error: the gzip data is corrupt (incorrect header check)");
  EXPECT_EQ(Inflated(test::GzipBytes("a\n") + "trailing", 64),
            "error: the gzip data is corrupt (incorrect header check)");
}

#else

TEST(GzipSourceTest, ABuildWithoutZlibSaysSo) {
  GzipSource source(std::make_unique<test::StringSource>("x"), "t.csv.gz");
  char byte;
  EXPECT_THROW(source.Read(&byte, 1), FileFormatError);
}

#endif

}  // namespace
}  // namespace identity
