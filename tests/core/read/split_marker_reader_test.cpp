#include "core/read/split_marker_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fakes.h"
#include "tests/support/reference_split_reader.h"
#include "tests/support/split_texts.h"

namespace identity {
namespace {

using scan::KernelSet;
using test::ReferenceKeys;
using test::StringSource;

const std::string kEnd26(1, '\x1a');

// The markers the reader gives for `text` with the kernel set `kernels`, in reads of at most `chunk` bytes.
std::string MarkersOf(const std::string& text, const KernelSet& kernels, std::size_t chunk) {
  StringSource source(text, chunk);
  SplitMarkerReader reader(source, kernels);
  std::string markers;
  for (auto piece = reader.NextMarkers(); !piece.empty(); piece = reader.NextMarkers())
    markers.append(piece.begin(), piece.end());
  return markers;
}

std::string FirstBytes(const std::vector<std::string>& keys) {
  std::string markers;
  for (const std::string& key : keys) markers += key.front();
  return markers;
}

// Read sizes that put block and buffer ends everywhere: single bytes, odd sizes, one block and
// a little more or less, and whole large reads.
const std::vector<std::size_t> kReadSizes{1, 7, 64, 65, scan::kSplitReadSize};

// Every kernel set gives the reference's markers at every read size.
void ExpectSameAsReference(const std::string& text, const std::string& label) {
  const std::string expected = FirstBytes(ReferenceKeys(text));
  for (const KernelSet* kernels : scan::SupportedKernelSets())
    for (const std::size_t chunk : kReadSizes)
      ASSERT_EQ(MarkersOf(text, *kernels, chunk), expected)
          << label << ", " << NameOf(kernels->instructions) << ", reads of " << chunk;
}

class SplitKeyRulesTest : public ::testing::TestWithParam<test::KeyCase> {};

TEST_P(SplitKeyRulesTest, TheReferenceReadsTheseKeys) { EXPECT_EQ(ReferenceKeys(GetParam().bytes), GetParam().keys); }

TEST_P(SplitKeyRulesTest, EveryScannerGivesTheirMarkers) { ExpectSameAsReference(GetParam().bytes, GetParam().name); }

INSTANTIATE_TEST_SUITE_P(Rules, SplitKeyRulesTest, ::testing::ValuesIn(test::KeyRuleCases()),
                         [](const auto& info) { return info.param.name; });

// The awkward cases placed across the ends of 64-byte blocks and of reads.
TEST(SplitMarkerReaderTest, AwkwardCasesAtEveryOffsetAroundABlockEnd) {
  const std::vector<std::pair<std::string, std::string>> awkward{
      {"KeyOverALineEnd", "+ab\r\n-cd e\r\n"},
      {"Byte26", "+a b\r\n" + kEnd26 + "-c d\r\n"},
      {"Key1001BytesLong", std::string(1001, 'K') + "\r\n*z y\r\n"},
      {"Key1000BytesAndSpace", std::string(1000, 'K') + " rest\r\n*z y\r\n"},
      {"LongLineWithLateSpace", std::string(2000, 'K') + " rest\r\n-z y\r\n"},
      {"EmptyLines", "\r\n\r\n\n+a b\n"},
      {"SpaceFirst", " \n \n+a b\n"},
      {"NoLineEndAtAll", std::string(300, 'N')},
  };
  for (const auto& [name, piece] : awkward) {
    for (int offset = 0; offset < 70; ++offset) {
      // A prefix of ordinary records moves the awkward piece across a block end, then more records follow.
      std::string text = test::OrdinaryRecords(3) + std::string(static_cast<std::size_t>(offset), 'p') + " pad\r\n" +
                         piece + test::OrdinaryRecords(4, "\n");
      ExpectSameAsReference(text, name + " at offset " + std::to_string(offset));
    }
  }
}

TEST(SplitMarkerReaderTest, A1001ByteKeyEndingExactlyAtABlockEnd) {
  for (const std::size_t lead : {0u, 1u, 23u, 63u}) {
    // The key starts `lead` bytes into a block; the padding puts its last byte at a block's end.
    const std::size_t keyEnd = lead + 1001;
    const std::size_t pad = (64 - keyEnd % 64) % 64;
    const std::string prefix = std::string(lead > 0 ? lead - 1 : 0, 'p');
    std::string text = lead > 0 ? prefix + "\n" : "";
    text += std::string(1001 + pad, 'K') + " rest\n+a b\n";
    ExpectSameAsReference(text, "lead " + std::to_string(lead));
  }
}

// Random texts built from the bytes that matter, with lines short and long: every scanner and
// every read size against the reference.
TEST(SplitMarkerReaderTest, RandomTextsMatchTheReference) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 300; ++round)
    ExpectSameAsReference(test::RandomSplitText(random), "round " + std::to_string(round));
}

TEST(SplitMarkerReaderTest, LargeTextsCountEveryRecord) {
  const std::string text = test::OrdinaryRecords(50000);
  for (const KernelSet* kernels : scan::SupportedKernelSets())
    EXPECT_EQ(MarkersOf(text, *kernels, scan::kSplitReadSize), FirstBytes(ReferenceKeys(text)))
        << NameOf(kernels->instructions);
}

TEST(SplitMarkerReaderTest, AFailingReadRaisesItsError) {
  for (const KernelSet* kernels : scan::SupportedKernelSets()) {
    StringSource source(test::OrdinaryRecords(1000), 128, 1005);
    SplitMarkerReader reader(source, *kernels);
    EXPECT_EQ(test::ErrorCodeOf([&] {
                while (!reader.NextMarkers().empty()) {
                }
              }),
              1005)
        << NameOf(kernels->instructions);
  }
}

TEST(SplitMarkerReaderTest, NothingIsReadAfterAByte26) {
  StringSource source("+a b\r\n" + kEnd26 + test::OrdinaryRecords(100), 8);
  SplitMarkerReader reader(source);
  EXPECT_EQ(reader.NextMarkers().size(), 1u);
  const int readsAtTheEnd = source.Reads();
  EXPECT_TRUE(reader.NextMarkers().empty());
  EXPECT_TRUE(reader.NextMarkers().empty());
  EXPECT_EQ(source.Reads(), readsAtTheEnd);
}

}  // namespace
}  // namespace identity
