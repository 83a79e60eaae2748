/*
 * Pairs small in-memory splits by compound and checks what comes back: the tally, unmatched and
 * missing compounds, repeats, differing pairs and unreadable records. Each test goes through Pair,
 * which reads the first split completely and then pairs the second against it, under the key
 * maker, detail and rules given. Random splits are compared with a separate reference join,
 * hand-written ones with exact lists. Record numbers count from 1 within each split.
 */
#include "core/compare/compound_pairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

CompoundPairing Pair(const MarkedCompounds& first, const MarkedCompounds& second, const CompoundKeyMaker& keyOf = {},
                     PairingDetail detail = PairingDetail::Tally, PairingRules rules = {}) {
  RecordList a = RecordsOf(first), b = RecordsOf(second);
  // ReadFirst has to come before PairSecond, which looks up the second split's compounds among
  // those of the first. The names "a" and "b" reappear in the places given to the key maker and in
  // messages about unreadable records.
  CompoundPairer pairer(keyOf, detail, rules);
  pairer.ReadFirst(a, "a");
  // The lists and the pairer end with this call, so whatever a test reads from the returned
  // pairing must not depend on them.
  return pairer.PairSecond(b, "b");
}

// A split of `count` distinct compounds with random markers (a byte in no set among them), and the
// same compounds shuffled with other markers, a few dropped and a few added.
std::pair<MarkedCompounds, MarkedCompounds> ShuffledPair(std::mt19937& random, int count) {
  const std::string markers = "+-#*.x";
  std::uniform_int_distribution<std::size_t> marker(0, markers.size() - 1);
  MarkedCompounds first, second;
  // The number at the end keeps the compounds distinct, while the run of C varies their length: i
  // = 9 gives "CCCN9".
  for (int i = 0; i < count; ++i)
    first.emplace_back(markers[marker(random)], "C" + std::string(std::size_t(i % 7), 'C') + "N" + std::to_string(i));
  // Each compound is left out of the second split with a chance of one in eight; those kept get a
  // new marker, which may happen to be the same.
  for (const auto& record : first)
    if (random() % 8 != 0) second.emplace_back(markers[marker(random)], record.second);
  // Names that begin with O cannot equal any that begin with C, so these stand in the second split
  // only. A count below 8 adds none.
  for (int i = 0; i < count / 8; ++i) second.emplace_back(markers[marker(random)], "O" + std::to_string(i));
  std::ranges::shuffle(second, random);
  return {first, second};
}

TEST(CompoundPairingTest, ShuffledSplitsPairAsTheReferenceJoinPairsThem) {
  std::mt19937 random(18);
  // The sizes run from two empty splits, where all the counts must be zero, to thousands of
  // records.
  for (const int count : {0, 1, 2, 5, 64, 300, 5000}) {
    const auto [first, second] = ShuffledPair(random, count);
    const CompoundPairing paired = Pair(first, second);
    const test::ReferenceJoin expected = test::ReferenceCompoundJoin(first, second);
    EXPECT_EQ(paired.tally, expected.tally) << count;
    EXPECT_EQ(paired.onlyInFirst.size(), expected.onlyInFirst) << count;
    EXPECT_EQ(paired.onlyInSecond.size(), expected.onlyInSecond) << count;
    // The generated compounds are distinct within each split, so any repeat listed here would be a
    // false one.
    EXPECT_TRUE(paired.repeated.empty()) << count;
    EXPECT_EQ(paired.firstRecords, first.size());
    EXPECT_EQ(paired.secondRecords, second.size());
  }
}

TEST(CompoundPairingTest, NamesUnmatchedCompoundsInRecordOrder) {
  const CompoundPairing paired = Pair({{'+', "D"}, {'+', "A"}, {'*', "B"}, {'#', "C"}, {'+', ""}},
                                      {{'#', "E"}, {'*', "A"}, {'+', ""}, {'-', "F"}});
  EXPECT_EQ(paired.tally.records, 1u);  // A: an empty text is no compound, and pairs with nothing
  // A is in "+" in split 1 and in "*" in split 2, so it pairs without agreeing.
  EXPECT_EQ(paired.tally.agreement, 0u);
  std::vector<std::pair<std::uint64_t, std::string>> onlyFirst, onlySecond;
  for (const auto& one : paired.onlyInFirst) onlyFirst.emplace_back(one.record, one.compound);
  for (const auto& one : paired.onlyInSecond) onlySecond.emplace_back(one.record, one.compound);
  // D, B, C is the order of the records, not of the alphabet, and the record numbers skip 2
  // because A found its partner.
  EXPECT_EQ(onlyFirst, (std::vector<std::pair<std::uint64_t, std::string>>{{1, "D"}, {3, "B"}, {4, "C"}}));
  EXPECT_EQ(onlySecond, (std::vector<std::pair<std::uint64_t, std::string>>{{1, "E"}, {4, "F"}}));
  std::vector<std::pair<int, std::uint64_t>> missing;
  for (const auto& one : paired.missing) missing.emplace_back(one.split, one.record);
  // The empty texts are listed apart from the unmatched compounds, as split and record: record 5
  // of split 1 and record 3 of split 2.
  EXPECT_EQ(missing, (std::vector<std::pair<int, std::uint64_t>>{{1, 5}, {2, 3}}));
}

struct RepeatCase {
  const char* name;
  MarkedCompounds first, second;
  std::vector<RepeatedCompound> repeated;
};

TEST(CompoundPairingTest, ListsCompoundsThatStandAgainInOneSplit) {
  // An expected repeat gives the split, the record where the compound first stood, the record
  // where it stands again, and the compound: {1, 1, 3, "A"} is A in records 1 and 3 of split 1.
  // Under the default rules a repeat is listed rather than thrown, whether or not the compound has
  // a partner in the other split.
  const std::vector<RepeatCase> cases{
      {"in split 1", {{'+', "A"}, {'+', "B"}, {'*', "A"}}, {{'+', "A"}, {'+', "B"}}, {{1, 1, 3, "A"}}},
      {"in split 2, paired", {{'+', "A"}}, {{'+', "A"}, {'#', "B"}, {'*', "A"}}, {{2, 1, 3, "A"}}},
      {"in split 2, unpaired", {{'+', "A"}}, {{'+', "B"}, {'+', "B"}}, {{2, 1, 2, "B"}}},
      {"in both, split 1 first", {{'+', "A"}, {'+', "A"}}, {{'+', "B"}, {'+', "B"}}, {{1, 1, 2, "A"}, {2, 1, 2, "B"}}},
  };
  for (const RepeatCase& c : cases) {
    const CompoundPairing paired = Pair(c.first, c.second);
    // ASSERT, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(paired.repeated.size(), c.repeated.size()) << c.name;
    for (std::size_t i = 0; i < c.repeated.size(); ++i) {
      EXPECT_EQ(paired.repeated[i].split, c.repeated[i].split) << c.name;
      EXPECT_EQ(paired.repeated[i].firstRecord, c.repeated[i].firstRecord) << c.name;
      EXPECT_EQ(paired.repeated[i].record, c.repeated[i].record) << c.name;
      EXPECT_EQ(paired.repeated[i].compound, c.repeated[i].compound) << c.name;
    }
  }
}

// Writes each pair as record, key and text of split 1, a bar, and the same of split 2. "2*2 B|3+3
// b" is record 2 with key "*2 " and text "B", paired with record 3 with key "+3 " and text "b".
std::vector<std::string> Shown(const std::vector<DifferingPair>& pairs) {
  std::vector<std::string> shown;
  for (const DifferingPair& pair : pairs)
    shown.push_back(std::to_string(pair.first.record) + std::string(pair.first.key) + std::string(pair.first.text) +
                    "|" + std::to_string(pair.second.record) + std::string(pair.second.key) +
                    std::string(pair.second.text));
  return shown;
}

// ShuffledPair with some compounds written again, up to a few times, in either split.
std::pair<MarkedCompounds, MarkedCompounds> PairWithRepeats(std::mt19937& random, int count) {
  auto [first, second] = ShuffledPair(random, count);
  for (MarkedCompounds* split : {&first, &second}) {
    // Taken before anything is inserted, so the loop ends although the split grows while it runs.
    const std::size_t size = split->size();
    // Steps of 1 to 7 records. The first step always happens in a split that is not empty, so a
    // count of 1 or more is sure to give split 1 a repeat.
    for (std::size_t i = 0; i < size; i += 1 + random() % 7) {
      const std::string compound = (*split)[i].second;
      // The position may be anything from the front to the end, so the added record can land
      // before the one it repeats and become the first of the two.
      split->insert(split->begin() + static_cast<std::ptrdiff_t>(random() % (split->size() + 1)),
                    {"+-#*."[random() % 5], compound});
    }
  }
  return {first, second};
}

TEST(CompoundPairingTest, FirstAndDropPairAsTheReferenceJoinPairsWhatTheyKeep) {
  std::mt19937 random(19);
  for (const RepeatedCompounds rule : {RepeatedCompounds::First, RepeatedCompounds::Drop}) {
    for (const int count : {1, 2, 5, 64, 2000}) {
      const auto [first, second] = PairWithRepeats(random, count);
      const CompoundPairing paired = Pair(first, second, {}, PairingDetail::Tally, {.repeats = rule});
      // The reference applies the rule beforehand, removing the repeats from both splits and
      // joining what is left, whereas the pairer has to reach the same result while it reads.
      const auto [keptFirst, keptSecond] = test::WithoutRepeats(first, second, rule);
      const test::ReferenceJoin expected = test::ReferenceCompoundJoin(keptFirst, keptSecond);
      const std::string name = (rule == RepeatedCompounds::First ? "first, " : "drop, ") + std::to_string(count);
      EXPECT_FALSE(paired.repeated.empty()) << name;
      EXPECT_EQ(paired.tally, expected.tally) << name;
      EXPECT_EQ(paired.onlyInFirst.size(), expected.onlyInFirst) << name;
      EXPECT_EQ(paired.onlyInSecond.size(), expected.onlyInSecond) << name;
      // For each split, the records left out are those it had minus those the reference kept.
      EXPECT_EQ(paired.leftOut,
                (std::array<std::uint64_t, 2>{first.size() - keptFirst.size(), second.size() - keptSecond.size()}))
          << name;
    }
  }
}

struct RepeatsDifferencesCase {
  RepeatedCompounds rule;
  std::vector<std::string> differing;
  std::vector<std::uint64_t> onlyInSecond;  // their records
};

// B stands twice in split 1, D twice in split 2 and not in split 1: --repeats=first pairs B's first
// records and keeps D's first as unmatched; --repeats=drop leaves both out of every list.
TEST(CompoundPairingTest, ForDifferencesTheRuleForRepeatsChoosesWhatIsListed) {
  // The partners carry different markers in every pair, so each pair that the rule keeps shows up
  // as differing. With First, B pairs by record 2 of split 1, not record 4, and D stays unmatched
  // by record 4 of split 2, not record 5.
  const std::vector<RepeatsDifferencesCase> cases{
      {RepeatedCompounds::First, {"1+1 A|1-1 A", "2*2 B|2+2 B", "3#3 C|3*3 C"}, {4}},
      {RepeatedCompounds::Drop, {"1+1 A|1-1 A", "3#3 C|3*3 C"}, {}},
  };
  for (const RepeatsDifferencesCase& c : cases) {
    const CompoundPairing paired = Pair({{'+', "A"}, {'*', "B"}, {'#', "C"}, {'+', "B"}},
                                        {{'-', "A"}, {'+', "B"}, {'*', "C"}, {'+', "D"}, {'+', "D"}}, {},
                                        PairingDetail::Differences, {.repeats = c.rule});
    EXPECT_EQ(Shown(paired.differing), c.differing);
    EXPECT_TRUE(paired.onlyInFirst.empty());
    std::vector<std::uint64_t> onlyInSecond;
    for (const UnmatchedCompound& one : paired.onlyInSecond) onlyInSecond.push_back(one.read.record);
    EXPECT_EQ(onlyInSecond, c.onlyInSecond);
  }
}

TEST(CompoundPairingTest, PairsByTheKeyTheKeyMakerGivesAndTellsItWhere) {
  std::vector<std::string> places;
  const CompoundKeyMaker lowerCase = [&](std::string_view compound, const CompoundPlace& place) {
    places.push_back(place.split + ":" + std::to_string(place.record));
    std::string key(compound);
    std::ranges::transform(key, key.begin(), [](char c) { return char(std::tolower(c)); });
    return key;
  };
  const CompoundPairing paired = Pair({{'+', "CCO"}, {'*', "Cl"}}, {{'*', "cl"}, {'+', "cco"}}, lowerCase);
  EXPECT_EQ(paired.tally.records, 2u);
  // The compounds stand in opposite order in the two splits, yet both pairs agree, since CCO is
  // "+" and Cl is "*" in each.
  EXPECT_EQ(paired.tally.agreement, 2u);
  // The key maker is called once per record, in reading order, with all of the first split before
  // the second.
  EXPECT_EQ(places, (std::vector<std::string>{"a:1", "a:2", "b:1", "b:2"}));
}

TEST(CompoundPairingTest, ForDifferencesKeepsThePairsWhoseSetsDifferInSplit1sOrderAsRead) {
  const CompoundKeyMaker lowerCase = [](std::string_view compound, const CompoundPlace&) {
    std::string key(compound);
    std::ranges::transform(key, key.begin(), [](char c) { return char(std::tolower(c)); });
    return key;
  };
  const CompoundPairing paired =
      Pair({{'+', "A"}, {'*', "B"}, {'#', "C"}, {'+', "D"}, {'x', "E"}},
           {{'-', "c"}, {'+', "a"}, {'+', "b"}, {'y', "e"}, {'+', "F"}}, lowerCase, PairingDetail::Differences);
  // The pairs follow the records 2, 3, 5 of split 1, although their partners stand at 3, 1, 4, and
  // they show the text as read, not the lower-case key. A is absent because both its markers are
  // "+". E is listed because "x" and "y" are different bytes, though neither is a set.
  EXPECT_EQ(Shown(paired.differing), (std::vector<std::string>{"2*2 B|3+3 b", "3#3 C|1-1 c", "5x5 E|4y4 e"}));
  ASSERT_EQ(paired.onlyInFirst.size(), 1u);
  EXPECT_EQ(std::string(paired.onlyInFirst[0].read.key) + std::string(paired.onlyInFirst[0].read.text), "+4 D");
  ASSERT_EQ(paired.onlyInSecond.size(), 1u);
  EXPECT_EQ(paired.onlyInSecond[0].read.record, 5u);
  // An unmatched record carries both forms: compound holds the key "f" and read.text the original
  // "F".
  EXPECT_EQ(paired.onlyInSecond[0].compound, "f");
  EXPECT_EQ(paired.onlyInSecond[0].read.text, "F");
  EXPECT_EQ(paired.tally.records, 4u);
  // Four compounds pair, A, B, C and E, and only A agrees.
  EXPECT_EQ(paired.tally.agreement, 1u);
}

// --differences and --skip-unreadable go on without the compounds the key maker cannot read.
TEST(CompoundPairingTest, GathersEveryUnreadableCompoundForDifferencesOrWhenSkippedAndPairsTheRest) {
  const CompoundKeyMaker noQuestionMarks = test::QuestionMarksUnreadable;
  // Either the detail or the flag is enough to carry on past unreadable compounds, so each is
  // tried with the other left at its plain value.
  for (const auto& [detail, rules] : {std::pair(PairingDetail::Differences, PairingRules{}),
                                      std::pair(PairingDetail::Tally, PairingRules{.skipUnreadable = true})}) {
    const CompoundPairing paired =
        Pair({{'+', "?"}, {'+', "A"}}, {{'+', "A"}, {'*', "B?"}, {'+', "??"}}, noQuestionMarks, detail, rules);
    std::vector<std::string> unreadable;
    for (const UnreadableRecord& one : paired.unreadable)
      unreadable.push_back(std::to_string(one.split) + " " + std::to_string(one.record) + " " + one.compound + " " +
                           one.file + ": " + one.message.Text(PlainSettingWords));
    // Split 1 comes first, then split 2 in record order, and each entry names its own file and
    // record.
    EXPECT_EQ(unreadable, (std::vector<std::string>{"1 1 ? a: record 1: unreadable", "2 2 B? b: record 2: unreadable",
                                                    "2 3 ?? b: record 3: unreadable"}));
    EXPECT_EQ(paired.tally.records, 1u);
    // An unreadable compound is listed as such only; it does not count as unmatched in its split
    // as well.
    EXPECT_TRUE(paired.onlyInFirst.empty());
    EXPECT_TRUE(paired.onlyInSecond.empty());
  }
  // The second split is empty, so the exception can only come from the first.
  EXPECT_THROW(Pair({{'+', "?"}}, {}, noQuestionMarks), FileFormatError);  // the first ends a mere tally
}

}  // namespace
}  // namespace identity
