/*
 * Adds several splits one after another to a CompoundSplits, then asks for every pair at once and
 * checks the resulting tables, mostly against a reference join of the same two splits. Adding also
 * gathers repeated and unreadable compounds, which can be read before any pairing. Split numbers
 * in those lists count from 1, while the tables are indexed from 0.
 */
#include "core/compare/compound_pairwise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/files/file_format_error.h"
#include "tests/support/question_mark_keys.h"
#include "tests/support/record_list.h"
#include "tests/support/reference_compound_join.h"

namespace identity {
namespace {

using test::MarkedCompounds;
using test::RecordList;
using test::RecordsOf;

// Splits that draw distinct compounds from one small pool, each in its own order and sets.
std::vector<MarkedCompounds> RandomSplits(std::mt19937& random, int splits, int pool) {
  const std::string markers = "+-#*.x";
  std::uniform_int_distribution<std::size_t> marker(0, markers.size() - 1);
  std::vector<MarkedCompounds> result;
  for (int s = 0; s < splits; ++s) {
    MarkedCompounds split;
    // A split takes a pool compound once or, about one time in three, not at all, so it holds no
    // repeats and two splits need not hold the same compounds.
    for (int i = 0; i < pool; ++i)
      if (random() % 3 != 0) split.emplace_back(markers[marker(random)], "C" + std::to_string(i));
    std::ranges::shuffle(split, random);
    result.push_back(std::move(split));
  }
  return result;
}

TEST(CompoundPairwiseTest, EveryPairIsTheReferenceJoinOfItsTwoSplits) {
  std::mt19937 random(17);
  for (const int pool : {0, 1, 7, 300, 3000}) {
    const std::vector<MarkedCompounds> splits = RandomSplits(random, 4, pool);
    CompoundSplits joined;
    for (std::size_t i = 0; i < splits.size(); ++i) {
      // The list lives for one turn of the loop, so the joiner has to keep for itself what
      // PairEvery needs later.
      RecordList records = RecordsOf(splits[i]);
      joined.Add(records, "s" + std::to_string(i + 1));
    }
    ASSERT_TRUE(joined.Repeated().empty());
    const CompoundPairwise pairs = joined.PairEvery();
    for (std::size_t i = 0; i < splits.size(); ++i) {
      EXPECT_EQ(pairs.records[i], splits[i].size());
      // j also takes the value of i, which pairs a split with itself. Both orders are checked
      // because unmatched[i][j] counts the records of split i that split j lacks and need not
      // equal unmatched[j][i].
      for (std::size_t j = 0; j < splits.size(); ++j) {
        const test::ReferenceJoin expected = test::ReferenceCompoundJoin(splits[i], splits[j]);
        EXPECT_EQ(pairs.tallies[i][j], expected.tally) << pool << ": " << i << ", " << j;
        EXPECT_EQ(pairs.unmatched[i][j], expected.onlyInFirst) << pool << ": " << i << ", " << j;
      }
    }
  }
}

TEST(CompoundPairwiseTest, ListsACompoundRepeatedInOneSplitBySplitNumber) {
  CompoundSplits joined;
  // B stands in both splits, which is no repeat; its second place within split 2, record 3 after
  // record 1, is the one to be listed.
  RecordList first = RecordsOf({{'+', "A"}, {'+', "B"}}), second = RecordsOf({{'+', "B"}, {'*', "C"}, {'#', "B"}});
  joined.Add(first, "a");
  joined.Add(second, "b");
  ASSERT_EQ(joined.Repeated().size(), 1u);
  const RepeatedCompound& again = joined.Repeated().front();
  EXPECT_EQ(again.split, 2);
  EXPECT_EQ(again.firstRecord, 1u);
  EXPECT_EQ(again.record, 3u);
  EXPECT_EQ(again.compound, "B");
}

// Splits as RandomSplits makes them, with some compounds written again in each.
std::vector<MarkedCompounds> SplitsWithRepeats(std::mt19937& random, int splits, int pool) {
  std::vector<MarkedCompounds> result = RandomSplits(random, splits, pool);
  for (MarkedCompounds& split : result) {
    const std::size_t size = split.size();
    // The new pair copies the text before push_back can move the elements. The bound is the old
    // size, so copies are not copied in turn, and index 0 gives each non-empty split at least one
    // repeat.
    for (std::size_t i = 0; i < size; i += 1 + random() % 5) split.push_back({"+*#"[random() % 3], split[i].second});
    std::ranges::shuffle(split, random);
  }
  return result;
}

// Each pair as the two splits alone would pair under the rule, and each split's own repeats left out.
TEST(CompoundPairwiseTest, UnderFirstAndDropEveryPairIsTheReferenceJoinOfWhatItKeeps) {
  std::mt19937 random(23);
  for (const RepeatedCompounds rule : {RepeatedCompounds::First, RepeatedCompounds::Drop}) {
    for (const int pool : {1, 7, 300}) {
      const std::vector<MarkedCompounds> splits = SplitsWithRepeats(random, 3, pool);
      CompoundSplits joined({}, {.repeats = rule});
      for (std::size_t i = 0; i < splits.size(); ++i) {
        RecordList records = RecordsOf(splits[i]);
        joined.Add(records, "s" + std::to_string(i + 1));
      }
      const CompoundPairwise pairs = joined.PairEvery();
      const std::string name = (rule == RepeatedCompounds::First ? "first, " : "drop, ") + std::to_string(pool);
      for (std::size_t i = 0; i < splits.size(); ++i) {
        // Paired with an empty split, the reference takes out the repeats within split i alone,
        // which is what leftOut counts.
        EXPECT_EQ(pairs.leftOut[i], splits[i].size() - test::WithoutRepeats(splits[i], {}, rule).first.size()) << name;
        for (std::size_t j = 0; j < splits.size(); ++j) {
          // Worked out anew for each pair: under Drop a compound that stands twice in one split is
          // left out of the other as well, so what split i keeps depends on its partner.
          const auto [first, second] = test::WithoutRepeats(splits[i], splits[j], rule);
          const test::ReferenceJoin expected = test::ReferenceCompoundJoin(first, second);
          EXPECT_EQ(pairs.tallies[i][j], expected.tally) << name << ": " << i << ", " << j;
          EXPECT_EQ(pairs.unmatched[i][j], expected.onlyInFirst) << name << ": " << i << ", " << j;
        }
      }
    }
  }
}

TEST(CompoundPairwiseTest, SkippingUnreadableCompoundsPairsTheRest) {
  const CompoundKeyMaker noQuestionMarks = test::QuestionMarksUnreadable;
  CompoundSplits joined(noQuestionMarks, {.skipUnreadable = true});
  RecordList first = RecordsOf({{'+', "?"}, {'+', "A"}}), second = RecordsOf({{'+', "A"}, {'*', "B?"}});
  joined.Add(first, "a");
  joined.Add(second, "b");
  std::vector<std::string> unreadable;
  for (const UnreadableRecord& one : joined.Unreadable())
    unreadable.push_back(std::to_string(one.split) + " " + std::to_string(one.record) + " " + one.compound);
  EXPECT_EQ(unreadable, (std::vector<std::string>{"1 1 ?", "2 2 B?"}));
  const CompoundPairwise pairs = joined.PairEvery();
  EXPECT_EQ(pairs.tallies[0][1].records, 1u);
  EXPECT_EQ(pairs.unmatched[0][1], 0u);

  // Without the skipping rule the refusal comes while adding, before any pairing.
  CompoundSplits strict(noQuestionMarks);
  RecordList again = RecordsOf({{'+', "?"}});
  EXPECT_THROW(strict.Add(again, "a"), FileFormatError);
}

}  // namespace
}  // namespace identity
