/*
 * Walks two split files side by side by position, handing whole records to a callback or tallying
 * their markers. The files live in memory, where a test can take one away or make its reading
 * fail, and the order of opening is recorded. Both walks go through the same table of failures,
 * and the tallies are held against a reference count.
 */
#include "core/compare/split_file_pairing.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/compare/pairwise_tallies.h"
#include "core/read/split_marker_reader.h"
#include "tests/support/fakes.h"
#include "tests/support/reference_tally.h"

namespace identity {
namespace {

using test::MemoryFiles;

struct Position {
  std::uint64_t number;
  std::string firstKey, secondRest;
  bool operator==(const Position&) const = default;
};

TEST(PairRecordFilesTest, VisitsSharedPositionsAndCountsBothSplitsToTheirEnds) {
  MemoryFiles files;
  // The files end their lines differently and a has one record more. The callback runs for the two
  // shared positions, pairing - with # at the second, while the counts go on to 3 and 2.
  files.files = {{"a", "+1 CCO\r\n-2 CCN\r\n*3 C\r\n"}, {"b", "+1 CCO\n#2 CCC\n"}};
  std::vector<Position> seen;
  const RecordCounts counts =
      PairRecordFiles("a", "b", files, [&](std::uint64_t number, const SplitRecord& first, const SplitRecord& second) {
        // Copied into strings, so the later comparison does not rely on the records outliving the
        // callback.
        seen.push_back({number, std::string(first.key), std::string(second.rest)});
      });
  EXPECT_EQ(counts.firstRecords, 3u);
  EXPECT_EQ(counts.secondRecords, 2u);
  EXPECT_EQ(seen, (std::vector<Position>{{1, "+1 ", "CCO"}, {2, "-2 ", "CCC"}}));
}

using Walk = std::function<void(const FileAccess&)>;

struct WalkCase {
  const char* name;
  Walk walk;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase; without it a parameter would be printed as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

// The markers and the whole records both keep the rule that a failure of split 1 wins.
class FailureOrderTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(FailureOrderTest, AFailureOfSplit1Wins) {
  struct Row {
    const char* name;
    std::function<void(MemoryFiles&)> arrange;
    int code;
    std::vector<std::string> opened;
  };
  // With split 1 missing, split 2 is not even opened. When reading split 1 fails and split 2 is
  // missing, both are tried and the code is still that of split 1, 1005.
  const std::vector<Row> rows{
      {"Split1Missing", [](MemoryFiles& f) { f.files.erase("a"); }, io_code::kFileNotFound, {"a"}},
      {"Split2Missing", [](MemoryFiles& f) { f.files.erase("b"); }, io_code::kFileNotFound, {"a", "b"}},
      {"ReadingSplit2", [](MemoryFiles& f) { f.readFailures["b"] = 1006; }, 1006, {"a", "b"}},
      {"ReadingSplit1AndSplit2Missing",
       [](MemoryFiles& f) {
         f.readFailures["a"] = 1005;
         f.files.erase("b");
       },
       1005,
       {"a", "b"}},
      {"ReadingBoth",
       [](MemoryFiles& f) {
         f.readFailures["a"] = 1005;
         f.readFailures["b"] = 1006;
       },
       1005,
       {"a", "b"}},
  };
  for (const Row& row : rows) {
    MemoryFiles files;
    std::string many;
    for (int i = 0; i < 500; ++i) many += "+" + std::to_string(i) + " CCO\r\n";
    files.files = {{"a", many}, {"b", many}};
    // Runs after both files are filled in, since it takes one away or marks it as failing.
    row.arrange(files);
    EXPECT_EQ(test::ErrorCodeOf([&] { GetParam().walk(files); }), row.code) << row.name;
    EXPECT_EQ(files.opened, row.opened) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, FailureOrderTest,
                         ::testing::Values(WalkCase{"Markers",
                                                    [](const FileAccess& files) { TallySplitFiles("a", "b", files); }},
                                           WalkCase{"Records",
                                                    [](const FileAccess& files) {
                                                      PairRecordFiles(
                                                          "a", "b", files,
                                                          [](std::uint64_t, const SplitRecord&, const SplitRecord&) {});
                                                    }}),
                         [](const auto& info) { return info.param.name; });

TEST(TallySplitFilesTest, CountsTheRecordsOfSplit1AsTheyAreCompared) {
  MemoryFiles files;
  files.files = {{"a", "+1 a\r\n-2 b\r\nx3 c\r\n"}, {"b", "+1 a\r\n+2 b\r\nx3 c\r\n"}};
  std::atomic<std::uint64_t> compared{0};
  const PositionTally splits = TallySplitFiles("a", "b", files, &compared);
  // The x record counts as compared too, though x names no set.
  EXPECT_EQ(compared.load(), 3u);
  EXPECT_EQ(splits.tally, test::ReferenceTally("+-x", "++x"));
}

TEST(TallyEveryPairTest, EveryOrderedPairIsTheReferenceTally) {
  const std::vector<std::string> markers{"+-#*xx+", "+--*x+#", "*+#-yx+"};
  std::vector<StoredMarkers> splits(markers.size());
  for (std::size_t i = 0; i < markers.size(); ++i)
    splits[i].Append({reinterpret_cast<const unsigned char*>(markers[i].data()), markers[i].size()});
  const auto tallies = TallyEveryPair(splits);
  // Goes over all nine pairs, both orders and a split with itself included, so a table filled for
  // one order only would fail.
  for (std::size_t i = 0; i < markers.size(); ++i)
    for (std::size_t j = 0; j < markers.size(); ++j)
      EXPECT_EQ(tallies[i][j], test::ReferenceTally(markers[i], markers[j])) << i << ", " << j;
}

}  // namespace
}  // namespace identity
