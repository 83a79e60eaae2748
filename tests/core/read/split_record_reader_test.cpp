#include "split_record_reader.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "reference_split_reader.h"
#include "split_texts.h"

namespace identity {
namespace {

using test::StringSource;

std::vector<SplitRecord> RecordsOf(const std::string& text, std::size_t chunk = 1 << 20) {
  StringSource source(text, chunk);
  SplitRecordReader reader(source);
  std::vector<SplitRecord> records;
  for (SplitRecord record; reader.Next(record);) records.push_back(record);
  return records;
}

std::vector<std::string> KeysOf(const std::string& text, std::size_t chunk = 1 << 20) {
  std::vector<std::string> keys;
  for (const SplitRecord& record : RecordsOf(text, chunk)) keys.push_back(record.key);
  return keys;
}

class RecordKeyRulesTest : public ::testing::TestWithParam<test::KeyCase> {};

TEST_P(RecordKeyRulesTest, ReadsTheseKeys) {
  EXPECT_EQ(KeysOf(GetParam().bytes), GetParam().keys);
  EXPECT_EQ(KeysOf(GetParam().bytes, 3), GetParam().keys) << "reads of 3 bytes";
}

INSTANTIATE_TEST_SUITE_P(Rules, RecordKeyRulesTest, ::testing::ValuesIn(test::KeyRuleCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SplitRecordReaderTest, RandomTextsGiveTheReferenceKeys) {
  std::mt19937 random(99);
  for (int round = 0; round < 300; ++round) {
    const std::string text = test::RandomSplitText(random);
    ASSERT_EQ(KeysOf(text, 5), test::ReferenceKeys(text)) << "round " << round;
  }
}

TEST(SplitRecordReaderTest, TheRestIsTheLineAfterTheKeyWithoutItsLineEnd) {
  struct RestCase {
    std::string text;
    std::vector<std::string> rests;
  };
  const std::vector<RestCase> cases{
      {"+1 CCO\r\n-2 CCN\n*3 C C\r", {"CCO", "CCN", "C C\r"}},  // a lone CR at the end is text
      {"+ab\r\n-cd e f\r\n", {"e f"}},                          // the key ran over a line end
      {"+1 \r\n", {""}},
      {std::string(1001, 'K') + "tail\r\n", {"tail"}},
  };
  for (const RestCase& c : cases) {
    std::vector<std::string> rests;
    for (const SplitRecord& record : RecordsOf(c.text)) rests.push_back(record.rest);
    EXPECT_EQ(rests, c.rests) << c.text.substr(0, 20);
  }
}

TEST(SplitRecordReaderTest, AFailingReadRaisesItsError) {
  StringSource source(test::OrdinaryRecords(100), 64, 1005);
  SplitRecordReader reader(source);
  EXPECT_EQ(test::ErrorCodeOf([&] {
              for (SplitRecord record; reader.Next(record);) {
              }
            }),
            1005);
}

}  // namespace
}  // namespace identity
