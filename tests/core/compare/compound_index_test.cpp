#include "core/compare/compound_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/compare/compound_batches.h"
#include "core/files/file_format_error.h"

namespace identity {
namespace {

using namespace std::string_literals;

// Hashes that force what a look-up must get right: every text on one home with one tag, three
// hashes for all texts, one tag on many homes, many tags on one home.
struct OneHash {
  std::uint64_t operator()(std::string_view) const { return 0x9e3779b97f4a7c15; }
};
struct ThreeHashes {
  std::uint64_t operator()(std::string_view text) const { return (text.size() % 3) * 0x9e3779b97f4a7c15; }
};
struct OneTag {
  std::uint64_t operator()(std::string_view text) const { return (CompoundTextHash{}(text) & ~0xffffull) | 0x42; }
};
struct OneHome {
  std::uint64_t operator()(std::string_view text) const { return CompoundTextHash{}(text)&0xffff; }
};

// Texts that are often equal, prefixes of one another, empty, or hold NUL bytes; the adversarial
// ones first.
std::vector<std::string> Texts(std::size_t count, unsigned seed) {
  std::vector<std::string> texts{"", "a", "aa", "aaa", "\0"s, "\0\0"s, "a\0"s, "a\0b"s, "a\0c"s, "ab", "a", "", "\0"s};
  std::mt19937 random(seed);
  const std::string alphabet = "ab\0C"s;
  while (texts.size() < count) {
    std::string text(random() % 12, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  return texts;
}

template <typename Hash>
class CompoundIndexTest : public testing::Test {};
using Hashes = testing::Types<CompoundTextHash, OneHash, ThreeHashes, OneTag, OneHome>;
TYPED_TEST_SUITE(CompoundIndexTest, Hashes);

// Past several growths of the slots and into a second block of the arena for the real hash; fewer
// for the hashes that put every text on one run of slots.
std::size_t CountFor(bool collides) { return collides ? 1500 : 120000; }

TYPED_TEST(CompoundIndexTest, FindsWhatWasAddedAndNothingElseAsAMapDoes) {
  const bool collides = !std::is_same_v<TypeParam, CompoundTextHash> && !std::is_same_v<TypeParam, OneTag>;
  const std::vector<std::string> texts = Texts(CountFor(collides), 7);
  CompoundIndex<std::uint32_t, TypeParam> index;
  std::map<std::string, std::uint32_t> expected;
  std::vector<std::string> added;
  for (std::size_t at = 0; at < texts.size(); ++at) {
    const std::string& text = texts[at];
    const auto found = index.Find(text);
    const auto known = expected.find(text);
    ASSERT_EQ(found.has_value(), known != expected.end()) << at;
    if (found) {
      EXPECT_EQ(index.ValueAt(*found), known->second) << at;
      EXPECT_EQ(index.CompoundAt(*found), text) << at;
      continue;
    }
    index.Add(text, static_cast<std::uint32_t>(at));
    expected.emplace(text, static_cast<std::uint32_t>(at));
    added.push_back(text);
  }
  EXPECT_EQ(index.Size(), expected.size());
  std::vector<std::string> walked;
  index.ForEach([&](std::uint64_t handle) { walked.emplace_back(index.CompoundAt(handle)); });
  EXPECT_EQ(walked, added);
}

// Records held in one buffer that each call of NextRecords writes over, as a reader's buffer is:
// a batch that kept views into it would see other records.
class OverwrittenRecords : public RecordStream {
 public:
  OverwrittenRecords(const std::vector<std::string>& compounds, std::size_t perCall)
      : compounds_(compounds), perCall_(perCall) {}

  bool Next(SplitRecord&) override { throw std::logic_error("not read one at a time"); }
  std::span<const SplitRecord> NextRecords() override {
    buffer_.assign(4096, '~');
    records_.clear();
    std::size_t at = 0;
    for (; next_ < compounds_.size() && records_.size() < perCall_; ++next_) {
      const std::string record = "+" + std::to_string(next_) + " " + compounds_[next_];
      record.copy(buffer_.data() + at, record.size());
      const std::string_view view(buffer_.data() + at, record.size());
      const std::size_t space = view.find(' ');
      records_.push_back({view.substr(0, space + 1), view.substr(space + 1)});
      at += record.size();
    }
    return records_;
  }

 private:
  const std::vector<std::string>& compounds_;
  std::size_t perCall_;
  std::size_t next_ = 0;
  std::string buffer_;
  std::vector<SplitRecord> records_;
};

TYPED_TEST(CompoundIndexTest, BatchedLookUpsFindWhatOneAtATimeFinds) {
  const bool collides = !std::is_same_v<TypeParam, CompoundTextHash> && !std::is_same_v<TypeParam, OneTag>;
  const std::vector<std::string> texts = Texts(CountFor(collides), 8);
  // One at a time: for each record with a compound, the handle found or added. An empty text
  // holds no compound, and the batches hand it out without one.
  CompoundIndex<std::uint32_t, TypeParam> plain;
  std::vector<std::uint64_t> expected;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    const auto found = plain.Find(text);
    expected.push_back(found ? *found : plain.Add(text, 0));
  }
  for (const std::size_t perCall : {std::size_t{1}, std::size_t{5}, CompoundBatches::kSize + 3}) {
    OverwrittenRecords records(texts, perCall);
    CompoundKeyer keys({}, false);
    const std::string name = "split";
    CompoundBatches batches(records, keys, name, 1);
    CompoundIndex<std::uint32_t, TypeParam> batched;
    std::vector<std::uint64_t> handles;
    std::vector<std::uint64_t> numbers;
    VisitInBatches(batches, batched, [&](const BatchedRecord& record, std::uint64_t hash) {
      numbers.push_back(record.number);
      if (texts[record.number - 1].empty()) {
        EXPECT_FALSE(record.compound.has_value());
        return;
      }
      ASSERT_TRUE(record.compound.has_value());
      EXPECT_EQ(*record.compound, texts[record.number - 1]);
      EXPECT_EQ(record.read.key, "+" + std::to_string(record.number - 1) + " ");
      EXPECT_EQ(hash, batched.HashOf(*record.compound));
      const auto found = batched.Find(*record.compound, hash);
      handles.push_back(found ? *found : batched.Add(*record.compound, hash, 0));
    });
    EXPECT_EQ(handles, expected) << perCall;
    EXPECT_EQ(batches.RecordsRead(), texts.size());
    ASSERT_EQ(numbers.size(), texts.size());
    for (std::size_t at = 0; at < numbers.size(); ++at) ASSERT_EQ(numbers[at], at + 1) << perCall;
  }
}

TEST(CompoundIndexTest, RefusesACompoundPastItsBound) {
  CompoundIndex<std::uint32_t> index(3);
  for (const char* text : {"A", "B", "C"}) index.Add(text, 1);
  EXPECT_THROW(index.Add("D", 1), std::length_error);
  EXPECT_EQ(index.Size(), 3u);
  EXPECT_FALSE(index.Find("D"));
  for (const char* text : {"A", "B", "C"}) EXPECT_TRUE(index.Find(text)) << text;
}

// Lengths about the 2 bytes a length takes below 65,535 and a block of the arena.
TEST(CompoundIndexTest, KeepsCompoundsOfEveryLengthBetweenSmallOnes) {
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{65534}, std::size_t{65535}, std::size_t{65536}, kLargeBlockSize + 5}) {
    CompoundIndex<std::uint64_t> index;
    const std::string long1(size, 'C'), long2 = std::string(size, 'C') + "N";
    const std::vector<std::string> texts{"small", long1, "after", long2, ""};
    for (std::size_t at = 0; at < texts.size(); ++at) {
      if (!index.Find(texts[at])) index.Add(texts[at], at);
    }
    std::vector<std::string> walked;
    index.ForEach([&](std::uint64_t handle) {
      walked.emplace_back(index.CompoundAt(handle));
      EXPECT_EQ(index.Find(walked.back()), handle) << size;
    });
    std::vector<std::string> expected = texts;
    if (size == 0) expected.pop_back();  // the empty text again
    EXPECT_EQ(walked, expected) << size;
    EXPECT_EQ(index.ValueAt(*index.Find(long2)), 3u) << size;
  }
}

// With a key maker, each record's compound is its key, kept with the batch though the key maker's
// result lasts until its next call; a compound it cannot read has none and is listed in order.
TEST(CompoundBatchesTest, KeysEachRecordInOrderAndKeepsTheKeysWithTheBatch) {
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back(i % 9 == 4 ? "bad" + std::to_string(i) : "c" + std::to_string(i));
  const CompoundKeyMaker keyOf = [](std::string_view compound, const CompoundPlace& place) {
    if (compound.starts_with("bad")) throw FileFormatError(place.split, WordedMessage("unreadable"));
    return "key of " + std::string(compound);
  };
  OverwrittenRecords records(texts, 7);
  CompoundKeyer keys(keyOf, true);
  const std::string name = "split";
  CompoundBatches batches(records, keys, name, 2);
  std::vector<std::uint64_t> unreadable;
  for (auto batch = batches.Next(); !batch.empty(); batch = batches.Next()) {
    for (const BatchedRecord& record : batch) {
      const std::string& text = texts[record.number - 1];
      EXPECT_EQ(record.read.rest, text);
      if (record.compound) {
        EXPECT_EQ(*record.compound, "key of " + text);
      } else {
        unreadable.push_back(record.number);
      }
    }
  }
  ASSERT_EQ(keys.Unreadable().size(), unreadable.size());
  for (std::size_t at = 0; at < unreadable.size(); ++at) {
    EXPECT_EQ(keys.Unreadable()[at].record, unreadable[at]);
    EXPECT_EQ(keys.Unreadable()[at].split, 2);
    EXPECT_EQ(keys.Unreadable()[at].compound, texts[unreadable[at] - 1]);
  }
  EXPECT_EQ(unreadable.size(), 11u);
}

}  // namespace
}  // namespace identity
