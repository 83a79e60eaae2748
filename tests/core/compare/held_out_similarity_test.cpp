/*
 * Checks how held-out compounds are paired with their nearest training compound, and how such
 * pairs become summary figures. The first four tests put small splits of SMILES through
 * FindHeldOutSimilarity, with a SimilaritySearch that can count the work, replace the search or
 * skip unreadable texts; they are skipped where the build has no RDKit. The last test needs no
 * molecules: it builds its pairs by hand with Near, so that each similarity is a known fraction,
 * and hands them to MakeSimilarityResults.
 */
#include "core/compare/held_out_similarity.h"

#include <gtest/gtest.h>

#include "core/files/file_format_error.h"
#include "core/results/similarity_results.h"
#include "tests/support/listed_splits.h"

namespace identity {
namespace {

using test::ListedSplits;

// Each held-out compound meets its nearest training compound, invisible training included; of equal
// ones the lower record; records in no set and the held-out sets are never neighbours.
TEST(HeldOutSimilarityTest, EachHeldOutCompoundMeetsItsNearestTrainingCompound) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const ListedSplits splits({{"a",
                              {{{"+1", "CCCCCCCCO"},
                                {"-2", "c1ccccc1"},
                                {".3", "Cc1ccccc1"},
                                {"*4", "OCC"},
                                {"#5", "Cc1ccccc1"},
                                {"+6", "CCO"},
                                {"+7", "OCC"},
                                {"*8", "CC(C)(C)C(C)(C)C"}}}}});
  const HeldOutSimilarity found = FindHeldOutSimilarity({"a"}, splits, {});
  ASSERT_EQ(found.splits.size(), 1u);
  const SplitNeighbours& split = found.splits[0];
  EXPECT_EQ(split.records, 8u);
  EXPECT_EQ(split.trainingCompounds, 4u);
  ASSERT_EQ(split.heldOut.size(), 3u);
  // std::tie makes a tuple of references, so the three names stand for the elements of
  // split.heldOut themselves, which come in record order: 4, 5 and 8.
  const auto& [ethanol, toluene, octane] = std::tie(split.heldOut[0], split.heldOut[1], split.heldOut[2]);
  EXPECT_EQ(ethanol.record, 4u);
  EXPECT_EQ(ethanol.set, SetCategory::Validation);
  EXPECT_EQ(ethanol.nearestRecord, 6u) << "CCO and OCC are one molecule: the lower record";
  EXPECT_EQ(ethanol.neighbour.Similarity(), 1.0);
  // Record 4 is written OCC, as is training record 7, yet the text found is the CCO of record 6:
  // an identical text wins nothing over a lower record.
  EXPECT_EQ(found.compounds->Text(ethanol.nearestCompound), "CCO");
  EXPECT_EQ(toluene.record, 5u);
  EXPECT_EQ(toluene.set, SetCategory::Calibration);
  EXPECT_EQ(toluene.nearestRecord, 2u) << "benzene, not the toluene of record 3, which is in no set";
  // Benzene shares some but not all of toluene's fingerprint; had record 3 been a candidate, the
  // similarity would be 1.
  EXPECT_GT(toluene.neighbour.Similarity(), 0.0);
  EXPECT_LT(toluene.neighbour.Similarity(), 1.0);
  EXPECT_EQ(octane.record, 8u);
  EXPECT_EQ(found.compounds->Text(octane.compound), "CC(C)(C)C(C)(C)C");
}

TEST(HeldOutSimilarityTest, EachDistinctTextIsFingerprintedOnceAcrossTheSplits) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  // The two splits swap the sets of the same two texts, so four records need only two
  // fingerprints, which both counters must show.
  const ListedSplits splits({{"a", {{{"+1", "CCO"}, {"*2", "CCN"}}}}, {"b", {{{"*1", "CCO"}, {"+2", "CCN"}}}}});
  std::atomic<std::uint64_t> keyed{0};
  std::atomic<std::uint64_t> toKey{0};
  SimilaritySearch search;
  search.watch = {&keyed, &toKey};
  const HeldOutSimilarity found = FindHeldOutSimilarity({"a", "b"}, splits, search);
  EXPECT_EQ(toKey, 2u);
  EXPECT_EQ(keyed, 2u);
  ASSERT_EQ(found.splits.size(), 2u);
  EXPECT_EQ(found.splits[1].heldOut.at(0).nearestRecord, 2u);
}

// A search given in place of the one here answers by the places of the fingerprints it is handed,
// which the held-out compounds' records and nearest records are found from.
TEST(HeldOutSimilarityTest, AGivenSearchIsTheOneAsked) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const ListedSplits splits({{"a", {{{"+1", "CCO"}, {"*2", "CCN"}, {"+3", "CCCCCC"}, {"*4", "CCO"}}}}});
  std::size_t queries = 0;
  std::size_t references = 0;
  SimilaritySearch search;
  // Answers each query with place 1 among the references and no bits in common. The result holds
  // one neighbour for each fingerprint asked, as each held-out compound takes its answer from it.
  search.nearest = [&](const similarity::FingerprintSet& asked, const similarity::FingerprintSet& among) {
    queries = asked.Size();
    references = among.Size();
    return std::vector<similarity::Neighbour>(asked.Size(), {1, 0, asked.BitCount(0), among.BitCount(1)});
  };
  const HeldOutSimilarity found = FindHeldOutSimilarity({"a"}, splits, search);
  // Records 2 and 4 are asked and records 1 and 3 are searched, so place 1 of the references is
  // record 3.
  EXPECT_EQ(queries, 2u);
  EXPECT_EQ(references, 2u);
  ASSERT_EQ(found.splits[0].heldOut.size(), 2u);
  EXPECT_EQ(found.splits[0].heldOut[1].record, 4u);
  EXPECT_EQ(found.splits[0].heldOut[1].nearestRecord, 3u) << "the hexane the search named, not the same ethanol";
}

TEST(HeldOutSimilarityTest, UnreadableCompoundsAndSplitsWithoutTrainingAreRefusedOrSkipped) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  struct Case {
    test::ListedSplit split;
    bool skip;
    std::string message;  // empty: no error
  };
  const std::string noTraining =
      "no compound is in a training set (+ or -), so the held-out compounds have no training compound to be near";
  // C1CC leaves a ring open and C(C a branch, so neither is readable; without skipping, the first
  // of them is the one reported. The second case differs from the first only in the split's two
  // flags, and the same text is then named as record 1. In the last case skipping takes away the
  // only training compound, which is still an error.
  const std::vector<Case> cases{
      {{{{"+1", "CCO"}, {"*2", "C1CC"}, {"+3", "C(C"}}}, false, "record 2: RDKit cannot read the SMILES \"C1CC\""},
      {{{{"+1", "CCO"}, {"*2", "C1CC"}, {"+3", "C(C"}}, false, true},
       false,
       "record 1: RDKit cannot read the SMILES \"C1CC\""},
      {{{{"+1", "CCO"}, {"*2", "C1CC"}, {"+3", "C(C"}}}, true, ""},
      {{{{"*1", "CCO"}, {"#2", "CCN"}}}, false, noTraining},
      {{{{"+1", "C1CC"}, {"*2", "CCN"}}}, true, noTraining},
  };
  for (const Case& one : cases) {
    const ListedSplits splits({{"a", one.split}});
    SimilaritySearch search;
    search.skipUnreadable = one.skip;
    try {
      const HeldOutSimilarity found = FindHeldOutSimilarity({"a"}, splits, search);
      // Only the case with an empty message may get here, so the expectations that follow state
      // its figures: records 2 and 3 are unreadable, and with record 2 goes the only held-out
      // compound.
      EXPECT_EQ(one.message, "") << "no error";
      ASSERT_EQ(found.splits[0].unreadable.size(), 2u);
      EXPECT_EQ(found.splits[0].unreadable[0].record, 2u);
      EXPECT_EQ(found.splits[0].unreadable[1].compound, "C(C");
      EXPECT_TRUE(found.splits[0].heldOut.empty());
    } catch (const FileFormatError& error) {
      EXPECT_EQ(error.File(), "a");
      EXPECT_EQ(error.Message().Text(PlainSettingWords), one.message);
    }
  }
}

// The similarity of the pair is common / (query + reference - common): 2, 4 and 3 give 2 / (4 + 3
// - 2) = 2/5. The numbers not passed in are fixed values that no expectation reads.
HeldOutNeighbour Near(std::uint64_t record, int set, std::uint32_t common, std::uint32_t query,
                      std::uint32_t reference) {
  return {record, CategoryAt(static_cast<std::size_t>(set)), 0, 1, 0, {0, common, query, reference}};
}

// Quartiles as NumPy's percentile has them, 2/5 at the threshold 0.4, the most similar first with
// the lower record of equals, and no figures for a set without compounds.
TEST(SimilarityResultsTest, SummariesAndTheNearestPairs) {
  HeldOutSimilarity found;
  found.splits.push_back({"a", 9, 2, {}, {}});
  found.splits[0].heldOut = {Near(3, 3, 2, 2, 2), Near(4, 3, 1, 1, 2), Near(5, 3, 2, 4, 3),
                             Near(6, 3, 0, 3, 1), Near(7, 3, 3, 3, 4), Near(8, 3, 2, 3, 3)};
  // The thresholds are given out of order and come back ascending, the order in which atOrAbove
  // counts; the 4 limits the length of top.
  const SimilarityResults results = MakeSimilarityResults(found, {0.9, 0.4, 0.6}, 4);
  EXPECT_EQ(results.thresholds, (std::vector<double>{0.4, 0.6, 0.9}));
  const HeldOutSetSummary& calibration = results.splits[0].sets[0];
  EXPECT_EQ(calibration.compounds, 0u);
  EXPECT_FALSE(calibration.median.has_value());
  const HeldOutSetSummary& validation = results.splits[0].sets[1];
  // The similarities: 1, 1/2, 2/5, 0, 3/4, 1/2.
  EXPECT_EQ(validation.compounds, 6u);
  EXPECT_EQ(*validation.minimum, 0.0);
  // Sorted, the similarities are 0, 0.4, 0.5, 0.5, 0.75 and 1. The lower quartile lies at place
  // 0.25 * 5 = 1.25, which gives 0.4 + 0.25 * 0.1 = 0.425; the upper lies at 3.75, which gives 0.5
  // + 0.75 * 0.25 = 0.6875.
  EXPECT_DOUBLE_EQ(*validation.lowerQuartile, 0.425);
  EXPECT_DOUBLE_EQ(*validation.median, 0.5);
  EXPECT_DOUBLE_EQ(*validation.upperQuartile, 0.6875);
  EXPECT_EQ(*validation.maximum, 1.0);
  EXPECT_DOUBLE_EQ(*validation.mean, 3.15 / 6);
  EXPECT_EQ(validation.atOrAbove, (std::vector<std::uint64_t>{5, 2, 1}));
  EXPECT_EQ(validation.sameFingerprint, 1u);
  // These are places in heldOut, not record numbers: 1, then 3/4, then the two halves with record
  // 4 before record 8.
  EXPECT_EQ(results.splits[0].top, (std::vector<std::size_t>{0, 4, 1, 5}));
}

}  // namespace
}  // namespace identity
