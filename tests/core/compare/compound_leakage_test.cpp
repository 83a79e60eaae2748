/*
 * Runs FindLeakage over short in-memory record lists and checks which compounds it reports as
 * standing in two or more sets. Describe flattens a result into one string, so a table row can
 * state compounds, records, categories and their order at once. The later tests group by a key
 * maker's key and cover compounds that cannot be read.
 */
#include "core/compare/compound_leakage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/files/file_format_error.h"
#include "tests/support/question_mark_keys.h"
#include "tests/support/record_list.h"

namespace identity {
namespace {

struct LeakageCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> records;
  // "A:1/0,3/3" says that A stands in record 1 in category 0 (+) and in record 3 in category 3
  // (*).
  std::string leaked;  // "COMPOUND:RECORD/CATEGORY,..." per compound, ";" between them
  std::uint64_t repeatedWithinOneSet;
};

std::string Describe(const SplitLeakage& leakage) {
  std::string text;
  for (const LeakedCompound& compound : leakage.inSeveralSets) {
    text += (text.empty() ? "" : ";") + compound.compound + ":";
    for (std::size_t i = 0; i < compound.records.size(); ++i)
      text += (i == 0 ? "" : ",") + std::to_string(compound.records[i].record) + "/" +
              std::to_string(IndexOf(compound.records[i].category));
  }
  return text;
}

TEST(CompoundLeakageTest, FindsCompoundsInTwoOrMoreSets) {
  // The markers "." and "x" belong to no set, so A under "+", "." and "x" is no leak. In the last
  // row C stands twice under "-" and once under ".", which counts as one repeat within a set.
  const std::vector<LeakageCase> cases{
      {"clean", {{"+1 ", "A"}, {"*2 ", "B"}, {"#3 ", "C"}}, "", 0},
      {"one leak", {{"+1 ", "A"}, {"*2 ", "B"}, {"*3 ", "A"}}, "A:1/0,3/3", 0},
      {"repeated in one set", {{"+1 ", "A"}, {"+2 ", "A"}, {"*3 ", "B"}}, "", 1},
      {"no set joins no set", {{"+1 ", "A"}, {".2 ", "A"}, {"x3 ", "A"}}, "", 0},
      {"three sets, in first-record order",
       {{"*1 ", "B"}, {"+2 ", "A"}, {"-3 ", "A"}, {"+4 ", "B"}, {"#5 ", "A"}},
       "B:1/3,4/0;A:2/0,3/1,5/2",
       0},
      {"leak and repeat", {{"+1 ", "A"}, {"#2 ", "A"}, {"-3 ", "C"}, {"-4 ", "C"}, {".5 ", "C"}}, "A:1/0,2/2", 1},
  };
  for (const LeakageCase& c : cases) {
    test::RecordList records(c.records);
    const SplitLeakage leakage = FindLeakage(records, "s");
    EXPECT_EQ(Describe(leakage), c.leaked) << c.name;
    EXPECT_EQ(leakage.repeatedWithinOneSet, c.repeatedWithinOneSet) << c.name;
    EXPECT_EQ(leakage.records, c.records.size()) << c.name;
  }
}

TEST(CompoundLeakageTest, GroupsByTheKeyTheKeyMakerGives) {
  test::RecordList records({{"+1 ", "CCO"}, {"*2 ", "OCC"}});
  // Sorting the letters turns both "CCO" and "OCC" into "CCO", so two spellings become one
  // compound, reported under its key.
  const SplitLeakage leakage = FindLeakage(records, "s", [](std::string_view compound, const CompoundPlace&) {
    std::string key(compound);
    std::ranges::sort(key);
    return key;
  });
  EXPECT_EQ(Describe(leakage), "CCO:1/0,2/3");
  EXPECT_EQ(leakage.compounds, 1u);
}

TEST(CompoundLeakageTest, SkippingUnreadableCompoundsFindsTheRest) {
  test::RecordList records({{"+1 ", "A"}, {"*2 ", "?"}, {"*3 ", "A"}});
  const SplitLeakage leakage = FindLeakage(records, "s", test::QuestionMarksUnreadable, true);
  EXPECT_EQ(Describe(leakage), "A:1/0,3/3");
  ASSERT_EQ(leakage.unreadable.size(), 1u);
  EXPECT_EQ(leakage.unreadable[0].record, 2u);
  EXPECT_EQ(leakage.unreadable[0].compound, "?");
  // The skipped record still counts among the records read.
  EXPECT_EQ(leakage.records, 3u);

  // Without the flag to skip, the same kind of compound ends the search with an exception.
  test::RecordList again({{"+1 ", "?"}, {"+2 ", "A"}});
  EXPECT_THROW(FindLeakage(again, "s", test::QuestionMarksUnreadable), FileFormatError);
}

}  // namespace
}  // namespace identity
