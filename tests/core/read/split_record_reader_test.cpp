#include "core/read/split_record_reader.h"

#include <gtest/gtest.h>

#include "core/read/background_record_stream.h"
#include "tests/support/fakes.h"
#include "tests/support/reference_split_reader.h"
#include "tests/support/split_texts.h"

namespace identity {
namespace {

using scan::KernelSet;
using test::ReferenceRecord;
using test::StringSource;

// The ways a caller takes records: one at a time, many at once, or from a thread reading ahead.
enum class Taking { OneByOne, ManyAtOnce, Ahead };
const Taking kTakings[] = {Taking::OneByOne, Taking::ManyAtOnce, Taking::Ahead};

class ReaderRecords : public RecordStream {
 public:
  explicit ReaderRecords(SplitRecordReader& reader) : reader_(reader) {}
  bool Next(SplitRecord& record) override { return reader_.Next(record); }
  std::span<const SplitRecord> NextRecords() override { return reader_.NextRecords(); }

 private:
  SplitRecordReader& reader_;
};

// Many records handed out at once lie in order in one piece, from the first key to the last rest.
bool LieInOnePiece(std::span<const SplitRecord> records) {
  if (records.size() < 2) return true;
  const char* end = records.front().key.data();
  for (const SplitRecord& record : records) {
    if (record.key.data() < end) return false;
    if (record.rest.data() < record.key.data() + record.key.size()) return false;
    end = record.rest.data() + record.rest.size();
  }
  return true;
}

std::vector<ReferenceRecord> RecordsOf(const std::string& text, const KernelSet& kernels = scan::ChosenKernelSet(),
                                       std::size_t chunk = 1 << 20, std::size_t readSize = scan::kSplitReadSize,
                                       Taking taking = Taking::OneByOne) {
  StringSource source(text, chunk);
  SplitRecordReader reader(source, kernels, readSize);
  std::vector<ReferenceRecord> records;
  const auto keep = [&](const SplitRecord& record) {
    records.push_back({std::string(record.key), std::string(record.rest)});
  };
  switch (taking) {
    case Taking::OneByOne:
      for (SplitRecord record; reader.Next(record);) keep(record);
      break;
    case Taking::ManyAtOnce:
      for (std::span<const SplitRecord> many; !(many = reader.NextRecords()).empty();) {
        EXPECT_TRUE(LieInOnePiece(many));
        for (const SplitRecord& record : many) keep(record);
      }
      break;
    case Taking::Ahead: {
      ReaderRecords stream(reader);
      BackgroundRecordStream ahead(stream);
      for (SplitRecord record; ahead.Next(record);) keep(record);
      break;
    }
  }
  return records;
}

std::vector<std::string> KeysOf(const std::string& text, std::size_t chunk = 1 << 20) {
  std::vector<std::string> keys;
  for (const ReferenceRecord& record : RecordsOf(text, scan::ChosenKernelSet(), chunk)) keys.push_back(record.key);
  return keys;
}

// Sources that give little at a time, and reads of a few bytes, one block or a little more, and
// the programs' own size: the ends of reads and of the buffer fall everywhere.
struct ReadSizes {
  std::size_t chunk;
  std::size_t readSize;
};
const std::vector<ReadSizes> kReadSizes{{1 << 20, 1}, {5, 7},     {1 << 20, 64},
                                        {3, 65},      {100, 200}, {1 << 20, scan::kSplitReadSize}};

// Every kernel set at every read size, taken every way, gives the reference's records, keys and rests.
void ExpectSameAsReference(const std::string& text, const std::string& label) {
  const std::vector<ReferenceRecord> expected = test::ReferenceRecords(text);
  for (const KernelSet* kernels : scan::SupportedKernelSets())
    for (const ReadSizes sizes : kReadSizes)
      for (const Taking taking : kTakings)
        ASSERT_EQ(RecordsOf(text, *kernels, sizes.chunk, sizes.readSize, taking), expected)
            << label << ", " << NameOf(kernels->instructions) << ", reads of " << sizes.readSize << " from pieces of "
            << sizes.chunk << ", taken " << static_cast<int>(taking);
}

class RecordKeyRulesTest : public ::testing::TestWithParam<test::KeyCase> {};

TEST_P(RecordKeyRulesTest, ReadsTheseKeys) {
  EXPECT_EQ(KeysOf(GetParam().bytes), GetParam().keys);
  EXPECT_EQ(KeysOf(GetParam().bytes, 3), GetParam().keys) << "reads of 3 bytes";
}

TEST_P(RecordKeyRulesTest, EveryKernelSetGivesTheReferenceRecords) {
  ExpectSameAsReference(GetParam().bytes, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Rules, RecordKeyRulesTest, ::testing::ValuesIn(test::KeyRuleCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SplitRecordReaderTest, RandomTextsGiveTheReferenceRecords) {
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round)
    ExpectSameAsReference(test::RandomSplitText(random), "round " + std::to_string(round));
}

// The cases the masks leave to the exact rules, placed across the ends of 64-byte blocks.
TEST(SplitRecordReaderTest, AwkwardRecordsAtEveryOffsetAroundABlockEnd) {
  const std::vector<std::pair<std::string, std::string>> awkward{
      {"KeyOverALineEnd", "+ab\r\n-cd e\r\n"},
      {"Byte26InTheRest", "+a b" + std::string(1, '\x1a') + "c\r\n-c d\r\n"},
      {"Byte26InTheKey", "+a" + std::string(1, '\x1a') + " b\r\n"},
      {"Key1001BytesLong", std::string(1001, 'K') + "\r\n*z y\r\n"},
      {"Key1000BytesAndSpace", std::string(1000, 'K') + " rest\r\n*z y\r\n"},
      {"CrBeforeTheSpace", "+a\r b\r\n"},
      {"CrAfterTheSpace", "+a \r\n-b \r\r\n"},
      {"EmptyLines", "\r\n\r\n\n+a b\n"},
      {"SpaceFirst", " \n \nx\n+a b\n"},
      {"NoLineEndAtTheEnd", "+a b c"},
  };
  for (const auto& [name, piece] : awkward)
    for (int offset = 0; offset < 70; offset += 3)
      ExpectSameAsReference(test::OrdinaryRecords(3) + std::string(static_cast<std::size_t>(offset), 'p') + " pad\r\n" +
                                piece + test::OrdinaryRecords(4, "\n"),
                            name + " at offset " + std::to_string(offset));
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
    for (const ReferenceRecord& record : RecordsOf(c.text)) rests.push_back(record.rest);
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
