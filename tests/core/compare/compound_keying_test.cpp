#include "core/compare/compound_keying.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "core/files/file_format_error.h"
#include "tests/support/listed_splits.h"

namespace identity {
namespace {

using test::ListedSplit;
using test::ListedSplits;

// Texts that are one molecule are keyed once each, and a text both splits hold once in all.
TEST(CompoundKeyingTest, KeysEachDistinctTextOnceAcrossTheSplits) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const ListedSplits splits({{"a", {{{"+1", "CCO"}, {"*2", "CCN"}, {"#3", "c1ccccc1"}}}},
                             {"b", {{{"+1", "OCC"}, {"*2", "CCN"}, {"#3", "C1=CC=CC=C1"}}}}});
  std::atomic<std::uint64_t> keyed{0};
  const CompoundKeying keying(splits, CompoundIdentity::Smiles, {&keyed});
  const CompoundPairing paired = PairCompoundFiles("a", "b", keying.Splits(), keying.KeyMaker());
  EXPECT_TRUE(paired.onlyInFirst.empty() && paired.onlyInSecond.empty() && paired.repeated.empty());
  EXPECT_EQ(paired.firstRecords, 3u);
  EXPECT_EQ(keyed, 5u) << "CCO, CCN, c1ccccc1, OCC, C1=CC=CC=C1";
}

// Read ahead, a split still fails where it failed when each record was keyed as it was read: at its
// first unreadable compound, before anything that comes after it.
TEST(CompoundKeyingTest, FailsWhereReadingRecordByRecordFails) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  struct Case {
    ListedSplit first;
    std::optional<ListedSplit> second;  // none: it cannot be opened
    std::string file, message;
  };
  const ListedSplit good{{{"+1", "CCO"}}};
  // Enough compounds for the first to be keyed while the rest are read, one unreadable among them.
  const auto many = [](std::size_t unreadableAt, bool cutShort) {
    ListedSplit split{{}, cutShort};
    for (std::size_t n = 1; n <= 3000; ++n)
      split.records.emplace_back("+" + std::to_string(n),
                                 n == unreadableAt ? "C1CC" : "[" + std::to_string(n) + "OH]C");
    return split;
  };
  const std::vector<Case> cases{
      {many(2500, true), good, "a", "record 2500: RDKit cannot read the SMILES \"C1CC\""},
      {many(0, true), good, "a", "cut short"},
      {good, many(1500, false), "b", "record 1500: RDKit cannot read the SMILES \"C1CC\""},
      {{{{"+1", "CCO"}, {"+2", "C1CC"}, {"+3", "C(C"}}, true},
       good,
       "a",
       "record 2: RDKit cannot read the SMILES \"C1CC\""},
      {{{{"+1", "CCO"}}, true}, good, "a", "cut short"},
      {{{{"+1", "C1CC"}}}, std::nullopt, "a", "record 1: RDKit cannot read the SMILES \"C1CC\""},
      {good, ListedSplit{{{"+1", "CCO"}, {"+2", "C1CC"}, {"+3", "C1CC"}}}, "b",
       "record 2: RDKit cannot read the SMILES \"C1CC\""},
      {{{{"+1", "C1CC"}, {"+2", "CCO"}}},
       ListedSplit{{{"+1", "CCO"}, {"+2", "C1CC"}}},
       "a",
       "record 1: RDKit cannot read the SMILES \"C1CC\""},
  };
  for (const Case& c : cases) {
    std::map<std::string, ListedSplit> listed{{"a", c.first}};
    if (c.second) listed.emplace("b", *c.second);
    const ListedSplits splits(listed);
    const CompoundKeying keying(splits, CompoundIdentity::Smiles);
    try {
      PairCompoundFiles("a", "b", keying.Splits(), keying.KeyMaker());
      ADD_FAILURE() << c.message << ": no failure";
    } catch (const FileFormatError& error) {
      EXPECT_EQ(error.File(), c.file);
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// The text needs no keys, so its splits are read as they come, never held whole.
TEST(CompoundKeyingTest, TheTextIsNotReadAhead) {
  const ListedSplits splits({{"a", {{{"+1", "OCC"}}}}, {"b", {{{"+1", "CCO"}}}}});
  const CompoundKeying keying(splits, CompoundIdentity::Text);
  EXPECT_EQ(&keying.Splits(), &splits);
  EXPECT_FALSE(keying.KeyMaker());
}

}  // namespace
}  // namespace identity
